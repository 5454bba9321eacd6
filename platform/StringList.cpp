#include "StringList.h"

#include "TextCompare.h"

namespace ts {

QStringList TStrings::Texts() const {
    QStringList texts;
    for (const Entry& e : entries_)
        texts << e.text;
    return texts;
}

int TStrings::Add(const QString& text, qint64 object) {
    entries_.append({text, object});
    return Count() - 1;
}

int TStrings::IndexOf(const QString& text) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(entries_.at(i).text, text))
            return i;
    return -1;
}

void TStrings::EndUpdate() {
    if (updateCount_ > 0)
        --updateCount_;
}

} // namespace ts
