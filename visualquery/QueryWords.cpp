#include "QueryWords.h"

namespace querywords {

QString Connector(bool first, TatLogicalOper oper, bool negate) {
    const QString word = first ? QStringLiteral("When")
                         : oper == lgOr ? QStringLiteral("Or")
                                        : QStringLiteral("And");
    return negate ? word + QStringLiteral(" not") : word;
}

QString JoinWord(TatSQLJoinType type) {
    switch (type) {
    case altLeftJoin: return QStringLiteral("after");
    case altRightJoin: return QStringLiteral("before");
    case altInnerJoin: break;
    }
    return QStringLiteral("with");
}

QString GroupFunctionWord(TatSQLGroupFunction f) {
    switch (f) {
    case agfNone: return QStringLiteral("Bring");
    case agfCount: return QStringLiteral("Count");
    case agfSum: return QStringLiteral("Sum of");
    case agfMax: return QStringLiteral("Maximum of");
    case agfMin: return QStringLiteral("Minimum of");
    case agfAvg: return QStringLiteral("Average of");
    }
    return {};
}

QString SortWord(TatSortType type) {
    return type == ortDescending ? QStringLiteral("descending") : QStringLiteral("ascending");
}

QString ParamKindWord(TatParamType type) {
    const int index = static_cast<int>(type) - ptFreeEdit;
    return index >= 0 && index < ParamKindChoices().size() ? ParamKindChoices()[index] : QString();
}

QString ComparisonWord(const QString& oper) {
    static const QStringList exact = {QStringLiteral("="),  QStringLiteral("<>"),
                                      QStringLiteral(">"),  QStringLiteral("<"),
                                      QStringLiteral(">="), QStringLiteral("<=")};
    static const QStringList lowered = {QStringLiteral("like"), QStringLiteral("starts"),
                                        QStringLiteral("ends"), QStringLiteral("contains")};
    if (const qsizetype i = exact.indexOf(oper); i >= 0)
        return ComparisonWords()[i];
    if (const qsizetype i = lowered.indexOf(oper.toLower()); i >= 0)
        return ComparisonWords()[exact.size() + i];
    return {};
}

const QStringList& FirstConnectors() {
    static const QStringList words = {QStringLiteral("When"), QStringLiteral("When not")};
    return words;
}

const QStringList& LaterConnectors() {
    static const QStringList words = {QStringLiteral("And"), QStringLiteral("And not"),
                                      QStringLiteral("Or"), QStringLiteral("Or not")};
    return words;
}

const QStringList& ComparisonWords() {
    static const QStringList words = {
        QStringLiteral("equal"),         QStringLiteral("different"),
        QStringLiteral("greater than"),  QStringLiteral("less than"),
        QStringLiteral("greater or equal"), QStringLiteral("less or equal"),
        QStringLiteral("like"),          QStringLiteral("starting with"),
        QStringLiteral("ending with"),   QStringLiteral("containning")};
    return words;
}

const QStringList& JoinChoices() {
    static const QStringList words = {QStringLiteral("after"), QStringLiteral("before"),
                                      QStringLiteral("with")};
    return words;
}

const QStringList& GroupFunctionChoices() {
    static const QStringList words = {
        QStringLiteral("Bring (bring individual field value from database table)"),
        QStringLiteral("Count (count field value occurencies on a group of records)"),
        QStringLiteral("Sum of (compute the sum os field value on a group of records)"),
        QStringLiteral("Maximum of (evaluate the maximum field value on a group of records)"),
        QStringLiteral("Minimum of (evaluate the minum field value on a group of record)"),
        QStringLiteral("Average of (evaluate the field value average on a group of records)")};
    return words;
}

const QStringList& SortChoices() {
    static const QStringList words = {QStringLiteral("ascending"), QStringLiteral("descending")};
    return words;
}

const QStringList& ParamKindChoices() {
    static const QStringList words = {
        QStringLiteral("free typing"), QStringLiteral("dropdown automatic-list"),
        QStringLiteral("dropdown query-list"), QStringLiteral("dropdown choose-list"),
        QStringLiteral("dropdown check-list")};
    return words;
}

const QStringList& CompareKindChoices() {
    static const QStringList words = {QStringLiteral("parameter"), QStringLiteral("field"),
                                      QStringLiteral("value")};
    return words;
}

const QStringList& LogicalChoices() {
    static const QStringList words = {QStringLiteral("True"), QStringLiteral("False")};
    return words;
}

const QStringList& NewTableChoices() {
    static const QStringList words = {QStringLiteral("Single table"),
                                      QStringLiteral("Table linked to another")};
    return words;
}

const QStringList& NewFieldChoices() {
    static const QStringList words = {QStringLiteral("Single field"),
                                      QStringLiteral("Field calculated by an expression")};
    return words;
}

const QStringList& NewConditionChoices() {
    static const QStringList words = {QStringLiteral("Compare a field to another field"),
                                      QStringLiteral("Compare a field to a parametric value"),
                                      QStringLiteral("Compare a field to a specific value"),
                                      QStringLiteral("Custom expression (SQL syntax)"),
                                      QStringLiteral("Nested conditions ...")};
    return words;
}

} // namespace querywords
