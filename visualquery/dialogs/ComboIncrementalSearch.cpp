#include "ComboIncrementalSearch.h"

#include "TextCompare.h"

namespace {

constexpr QChar kBackspace(8);

int FindEqual(const QStringList& items, const QString& text) {
    for (int i = 0; i < items.size(); ++i) {
        if (ts::SameText(items[i], text))
            return i;
    }
    return -1;
}

int FindPrefixed(const QStringList& items, const QString& text) {
    const QString upper = ts::AsciiUpperCase(text);
    for (int i = 0; i < items.size(); ++i) {
        if (ts::AsciiUpperCase(items[i]).startsWith(upper))
            return i;
    }
    return -1;
}

} // namespace

std::optional<ComboSearchStep> ComboIncrementalSearch(const ComboSearchState& s, QChar key) {
    const QString before = s.text.left(s.selStart);
    const QString after = s.text.mid(s.selStart + s.selLength);
    if (key == kBackspace) {
        const bool selected = s.selLength > 0;
        if (!selected && s.selStart == 0)
            return std::nullopt;
        const int caret = selected ? s.selStart : s.selStart - 1;
        const int found = FindEqual(s.items, s.text.left(caret) + after);
        if (found < 0)
            return std::nullopt;
        return ComboSearchStep{found, caret, 0};
    }
    if (key.unicode() <= 32)
        return std::nullopt;
    const QString typed = before + key + after;
    if (after.isEmpty()) {
        const int found = FindPrefixed(s.items, typed);
        if (found >= 0) {
            const auto length = static_cast<int>(typed.size());
            return ComboSearchStep{found, length, static_cast<int>(s.items[found].size()) - length};
        }
    }
    const int found = FindEqual(s.items, typed);
    if (found < 0 || found == s.chosen)
        return std::nullopt;
    return ComboSearchStep{found, s.selStart + 1, 0};
}
