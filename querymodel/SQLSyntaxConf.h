#pragma once

#include "Persistent.h"
#include "QueryEnums.h"

#include <functional>

// Everything that differs between SQL dialects. Setters notify OnChange only on a real change;
// Assign and ApplySyntax write the settings silently.
class TSQLSyntaxConf : public ts::TPersistent {
public:
    using TChangeEvent = std::function<void(TSQLSyntaxConf& sender)>;

    QString ClassName() const override { return QStringLiteral("TSQLSyntaxConf"); }
    void Assign(const ts::TPersistent& source) override;
    void ApplySyntax(TatSQLSyntax syntax);

    const QString& IDOpenDelim() const { return s_.idOpenDelim; }
    const QString& IDCloseDelim() const { return s_.idCloseDelim; }
    const QString& AsFieldOperator() const { return s_.asFieldOperator; }
    const QString& AsTableOperator() const { return s_.asTableOperator; }
    const QString& MaskChar() const { return s_.maskChar; }
    const QString& DateFormat() const { return s_.dateFormat; }
    const QString& InnerJoinStr() const { return s_.innerJoinStr; }
    const QString& LeftJoinStr() const { return s_.leftJoinStr; }
    const QString& RightJoinStr() const { return s_.rightJoinStr; }
    bool ParentesisInJoins() const { return s_.parentesisInJoins; }
    TatSQLJoinSyntax JoinSyntax() const { return s_.joinSyntax; }
    bool SortInnerJoins() const { return s_.sortInnerJoins; }
    bool CaseSensitive() const { return s_.caseSensitive; }
    bool IndexInGroupBy() const { return s_.indexInGroupBy; }
    bool IndexInOrderBy() const { return s_.indexInOrderBy; }
    const QString& UpperFunction() const { return s_.upperFunction; }
    TatNameRules NameRules() const { return s_.nameRules; }

    void SetIDOpenDelim(const QString& v) { Change(s_.idOpenDelim, v); }
    void SetIDCloseDelim(const QString& v) { Change(s_.idCloseDelim, v); }
    void SetAsFieldOperator(const QString& v) { Change(s_.asFieldOperator, v); }
    void SetAsTableOperator(const QString& v) { Change(s_.asTableOperator, v); }
    void SetMaskChar(const QString& v) { Change(s_.maskChar, v); }
    void SetDateFormat(const QString& v) { Change(s_.dateFormat, v); }
    void SetInnerJoinStr(const QString& v) { Change(s_.innerJoinStr, v); }
    void SetLeftJoinStr(const QString& v) { Change(s_.leftJoinStr, v); }
    void SetRightJoinStr(const QString& v) { Change(s_.rightJoinStr, v); }
    void SetParentesisInJoins(bool v) { Change(s_.parentesisInJoins, v); }
    void SetJoinSyntax(TatSQLJoinSyntax v) { Change(s_.joinSyntax, v); }
    void SetSortInnerJoins(bool v) { Change(s_.sortInnerJoins, v); }
    void SetCaseSensitive(bool v) { Change(s_.caseSensitive, v); }
    void SetIndexInGroupBy(bool v) { Change(s_.indexInGroupBy, v); }
    void SetIndexInOrderBy(bool v) { Change(s_.indexInOrderBy, v); }
    void SetUpperFunction(const QString& v) { Change(s_.upperFunction, v); }
    void SetNameRules(TatNameRules v) { Change(s_.nameRules, v); }

    const TChangeEvent& OnChange() const { return onChange_; }
    void SetOnChange(TChangeEvent handler) { onChange_ = std::move(handler); }

    struct Settings {
        QString idOpenDelim, idCloseDelim, asFieldOperator, asTableOperator, maskChar, dateFormat,
            innerJoinStr, leftJoinStr, rightJoinStr;
        bool parentesisInJoins = false;
        TatSQLJoinSyntax joinSyntax = alsFrom;
        bool sortInnerJoins = false, caseSensitive = false, indexInGroupBy = false,
             indexInOrderBy = false;
        QString upperFunction;
        TatNameRules nameRules = nrPlain;
    };

private:
    template <class V>
    void Change(V& field, const V& value) {
        if (field == value)
            return;
        field = value;
        if (onChange_)
            onChange_(*this);
    }

    Settings s_;
    TChangeEvent onChange_;
};

// The preset settings of a dialect (not of ssCustom).
const TSQLSyntaxConf::Settings& SyntaxPreset(TatSQLSyntax syntax);
