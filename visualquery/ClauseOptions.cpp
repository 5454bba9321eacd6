#include "ClauseOptions.h"

namespace ts::enumnames {

const QStringList& ClauseOption() {
    static const QStringList names = {
        QStringLiteral("coVisible"),        QStringLiteral("coEditable"),
        QStringLiteral("coCheckBoxes"),     QStringLiteral("coChangePosition"),
        QStringLiteral("coInsertCustom"),   QStringLiteral("coShortText")};
    return names;
}

} // namespace ts::enumnames
