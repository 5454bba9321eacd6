#include "StringList.h"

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

void TStrings::EndUpdate() {
    if (updateCount_ > 0)
        --updateCount_;
}

} // namespace ts
