// The sentence of each row of the query tree.
#include "QuerySentences.h"

#include "ParHtmlMarkup.h"
#include "QueryTreeNodes.h"
#include "QueryWords.h"
#include "SentenceLookup.h"
#include "Variant.h"

#include <algorithm>

namespace {

constexpr int kNewItemImage = 6;

} // namespace

QString TQuerySentences::FieldLabel(const TatMetaSQL* model, const QString& alias) const {
    if (alias.isEmpty() || !model)
        return alias;
    const TatSqlField* field = lookup_ && &lookup_->Model() == model
                                   ? lookup_->Field(alias)
                                   : model->SQLFields().FindField(alias);
    return field ? field->DisplayLabel() : alias;
}

QString TQuerySentences::BuildSentence(const QString& caption, int stateIndex, bool withLinks,
                                       const ts::TPersistent* obj) const {
    using namespace querywords;
    if (obj == NewItemMarker() || stateIndex == kNewItemImage)
        return MakeLink(QStringLiteral("NEW"), u'(' + caption + u')', withLinks);
    // Words outside links are still mini-HTML text.
    const auto plain = [](const QString& text) { return ts::EncodeEntities(text); };
    const auto link = [&](const char* code, const QString& text) {
        return MakeLink(QString::fromLatin1(code), text, withLinks);
    };

    if (const auto* def = dynamic_cast<const TatMetaSqlDef*>(obj)) {
        if (!withLinks)
            return plain(def->Title());
        const bool anyVisible = std::any_of(options_.sections.begin(), options_.sections.end(), [](TClauseOptions o) {
            return HasOption(o, coVisible);
        });
        return QStringLiteral("<B>") + link("TIT", def->Title()) +
               (anyVisible ? QStringLiteral("</B> ...") : QStringLiteral("</B>"));
    }
    if (dynamic_cast<const ts::TCollectionBase*>(obj))
        return withLinks ? QStringLiteral("<B>") + caption + QStringLiteral("</B>") : caption;

    if (const auto* table = dynamic_cast<const TatSqlTable*>(obj)) {
        const QString name = link("TNAM", PrettyText(table->TableName(), options_));
        const QString alias = link("TALI", PrettyText(table->TableAlias(), options_));
        if (const TatSQLJoin* join = table->LinkingJoin())
            return QStringLiteral("%1 alias %2 joined %3 above tables, conditioned by ...")
                .arg(name, alias, link("JOIN", JoinWord(join->LinkType())));
        return QStringLiteral("%1 alias %2").arg(name, alias);
    }
    if (const auto* field = dynamic_cast<const TatSqlField*>(obj)) {
        const QString label = link("FDSP", field->DisplayLabel());
        if (HasOption(options_.sections[qsDataFields], coShortText))
            return label;
        const QString alias = link("FALI", PrettyText(field->FieldAlias(), options_));
        if (field->ExpressionType() == etCustomExpr)
            return QStringLiteral("Expression %1 alias %2, titled \"%3\"")
                .arg(link("FEXP", field->FieldExpression()), alias, label);
        return QStringLiteral("%1 %2.%3 alias %4, titled \"%5\"")
            .arg(link("FKND", GroupFunctionWord(field->GroupFunction())),
                 link("FTAL", PrettyText(field->TableAlias(), options_)),
                 link("FNAM", PrettyText(field->FieldName(), options_)), alias, label);
    }
    if (const auto* condition = dynamic_cast<const TatSQLCondition*>(obj))
        return ConditionSentence(*condition, withLinks);
    if (const auto* order = dynamic_cast<const TatSQLOrderField*>(obj))
        return QStringLiteral("%1 %2").arg(
            link("FLD", FieldLabel(order->MetaSQL(), order->FieldAlias())),
            link("SORT", SortWord(order->SortType())));
    if (const auto* group = dynamic_cast<const TatSQLGroupField*>(obj))
        return link("FLD", FieldLabel(group->MetaSQL(), group->FieldAlias()));

    if (const auto* param = dynamic_cast<const TatParamDef*>(obj)) {
        const QString kind = link("PKND", ParamKindWord(param->ParamType()));
        const QString title = link("PCAP", param->Caption());
        switch (param->ParamType()) {
        case ptUnknown:
            return plain(param->Caption());
        case ptFreeEdit:
        case ptDistinctList:
            return QStringLiteral("Edit parameter:%1 with %2 editor, titled \"%3\"")
                .arg(link("PNAM", param->Name()), kind, title);
        case ptQueryList:
            return QStringLiteral("Edit parameter:%1 with %2 editor, titled \"%3\" ...")
                .arg(link("PNAM", param->Name()), kind, title);
        case ptChooseList:
        case ptCheckList:
            return QStringLiteral("Edit parameters with %1 editor, titled \"%2\" ...")
                .arg(kind, title);
        }
    }
    if (const auto* item = dynamic_cast<const TatParamListItem*>(obj))
        return QStringLiteral("item \"%1\" sets ...").arg(link("ITEM", item->Text()));
    if (const auto* value = dynamic_cast<const TatParamValue*>(obj))
        return QStringLiteral("parameter:%1 to \"%2\"")
            .arg(link("PNAM", value->ParamName()), link("PVAL", value->ParamValue()));
    return plain(caption);
}

QString TQuerySentences::ConditionSentence(const TatSQLCondition& condition,
                                           bool withLinks) const {
    const auto link = [&](const char* code, const QString& text) {
        return MakeLink(QString::fromLatin1(code), text, withLinks);
    };
    const auto* group = static_cast<const TatSQLConditions*>(condition.Collection());
    const bool first = !group || condition.Index() == 0;
    const QString connector =
        link("CNT", querywords::Connector(first,
                                          !group             ? lgAnd
                                          : lookup_ ? lookup_->LogicalOper(*group)
                                                             : group->LogicalOper(),
                                          condition.Negate())) +
        u' ';
    const QString value = ts::VarToStr(condition.Value());

    switch (condition.ConditionType()) {
    case ctSubConditions:
        return connector + QStringLiteral("...");
    case ctCustomExpr:
        return connector + QStringLiteral(" \"") + link("CEXP", condition.Expression()) + u'"';
    case ctTrueExpr:
        return connector + u' ' + link("CLOG", QStringLiteral("True"));
    case ctFalseExpr:
        return connector + u' ' + link("CLOG", QStringLiteral("False"));
    case ctValueCompare:
    case ctFieldCompare:
    case ctParamCompare:
        break;
    }
    QString text = connector + link("CFLD", FieldLabel(condition.MetaSQL(), condition.FieldAlias())) +
                   u' ' + link("COPR", querywords::ComparisonWord(condition.Operator()));
    switch (condition.ConditionType()) {
    case ctValueCompare:
        return text + u' ' + link("CTYP", QStringLiteral("value")) + QStringLiteral(" \"") +
               link("CVAL", value) + u'"';
    case ctFieldCompare:
        return text + u' ' + link("CTYP", QStringLiteral("field")) + u' ' +
               link("CFL2", FieldLabel(condition.MetaSQL(), value));
    default:
        return text + u' ' + link("CTYP", QStringLiteral("parameter")) + u':' +
               link("CPAR", value);
    }
}

QString TQuerySentences::MakeLink(const QString& code, const QString& text, bool withLinks) const {
    // Rows are mini-HTML even without links, so the words are encoded all the same.
    if (!withLinks)
        return ts::EncodeEntities(text);
    QString codes = QStringLiteral("CVAL,CPAR,CEXP,TIT, TALI,FALI,FDSP,FEXP,PCAP,PVAL,ITEM");
    if (options_.typedNames)
        codes += QStringLiteral(",TNAM,FNAM");
    // Codes stand at every fifth position, so a match elsewhere (inside a longer code) is none.
    const qsizetype at = codes.indexOf(code);
    const bool edit = !code.isEmpty() && at >= 0 && at % 5 == 0;
    const QString shown = text.isEmpty()
                              ? QStringLiteral("<FONT color=\"#FF0000\">(<B>undefined</B>)</FONT>")
                              : ts::EncodeEntities(text);
    return QStringLiteral("<A HREF=\"%1\" CLASS=\"%2\">%3</A>")
        .arg(code, edit ? QStringLiteral("EDIT") : QStringLiteral("MENU"), shown);
}

QString PrettyText(const QString& s, const TQueryTreeOptions& options) {
    if (options.disablePrettyText || s.isEmpty())
        return s;
    const QLocale locale;
    return locale.toUpper(s.left(1)) + locale.toLower(s.mid(1));
}
