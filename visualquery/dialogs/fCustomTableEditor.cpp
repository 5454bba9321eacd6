#include "fCustomTableEditor.h"

#include "JoinConditionFields.h"
#include "atMetaSQL.h"
#include "atMetaSQLImport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

namespace {

// The statement a join condition is checked in; it shifts positions in the first row.
const QString kConditionStatement = QStringLiteral("SELECT X FROM X WHERE ");

enum JoinTypeEntry { jtNoJoin, jtInner, jtLeft, jtRight };

TatSQLJoinType LinkTypeOf(int entry) {
    switch (entry) {
    case jtLeft:
        return altLeftJoin;
    case jtRight:
        return altRightJoin;
    default:
        return altInnerJoin;
    }
}

QString ConditionErrorMessage(const ts::Exception& error) {
    const auto* syntax = dynamic_cast<const ESQLSyntaxError*>(&error);
    if (!syntax)
        return error.Message();
    const int shift = syntax->Row() == 1 ? static_cast<int>(kConditionStatement.size()) : 0;
    return SyntaxErrorMessage(syntax->Row(), syntax->Character() - shift);
}

} // namespace

QString DefaultTableAlias(const QString& tableName) {
    const QString name = tableName.trimmed().section(u'.', 0, 0);
    return name.left(1).toUpper() + name.mid(1).toLower();
}

TfmCustomTableEditor::TfmCustomTableEditor(QWidget* parent) : TfmCustomEditor(parent) {
    setObjectName(QStringLiteral("fmCustomTableEditor"));
    setWindowTitle(QStringLiteral("Query table"));
    SetInfoText(QStringLiteral("Table indicated here is a data source for querying. One or more "
                               "tables may be linked together to build a query.\nJoin condition "
                               "is used to link this table to other related tables."));

    edTableName_ = NewComboBox(QStringLiteral("edTableName"), true);
    AddRow(QStringLiteral("Table name:"), edTableName_);

    edTableAlias_ = NewEdit(QStringLiteral("edTableAlias"));
    AddRow(QStringLiteral("Table alias:"), edTableAlias_);

    edJoinType_ = NewComboBox(QStringLiteral("edJoinType"), false);
    edJoinType_->addItems({QStringLiteral("(no join)"), QStringLiteral("Inner join"),
                           QStringLiteral("Left outer join"), QStringLiteral("Right outer join")});
    AddRow(QStringLiteral("Join type:"), edJoinType_);

    edJoinCondition_ = NewEdit(QStringLiteral("edJoinCondition"));
    AddRow(QStringLiteral("Join condition:"), edJoinCondition_);

    SetExitHandler(edTableName_, [this] { edTableNameExit(); });
    edTableName_->setFocus();
}

void TfmCustomTableEditor::FormShow() {
    TfmCustomEditor::FormShow();
    LoadTableNames(*edTableName_);
    edJoinType_->setCurrentIndex(jtNoJoin);
}

void TfmCustomTableEditor::edTableNameExit() {
    if (!edTableAlias_->text().isEmpty())
        return;
    // A table that is in the query already (a self-join) gets the next free alias.
    const QString base = DefaultTableAlias(edTableName_->currentText());
    QString alias = base;
    for (int k = 1; !base.isEmpty() && MetaSQL().SQLTables().FindByAlias(alias); ++k)
        alias = base + QString::number(k);
    edTableAlias_->setText(alias);
}

TatMetaSQL* TfmCustomTableEditor::CheckJoinCondition() {
    try {
        return ParseToMetaSQL(kConditionStatement + edJoinCondition_->text());
    } catch (const ts::Exception& e) {
        FailIf(true, QStringLiteral("Join condition error:\n") + ConditionErrorMessage(e),
               edJoinCondition_);
    }
    return nullptr;
}

void TfmCustomTableEditor::btOkClick() {
    TfmCustomEditor::btOkClick();
    TatMetaSQL& query = MetaSQL();
    const QString tableName = edTableName_->currentText().trimmed();
    const QString alias = edTableAlias_->text().trimmed();
    const bool joined = edJoinType_->currentIndex() > jtNoJoin;
    FailIf(tableName.isEmpty(), QStringLiteral("Table name is empty"), edTableName_);
    FailIf(alias.isEmpty(), QStringLiteral("Table alias is empty"), edTableAlias_);
    FailIf(query.SQLTables().FindByAlias(alias) != nullptr,
           QStringLiteral("Table alias '%s' already included in meta-sql"), edTableAlias_);
    FailIf(edJoinCondition_->text().trimmed().isEmpty() && joined,
           QStringLiteral("Join condition is empty"), edJoinCondition_);
    TatMetaSQL* parsed =
        edJoinCondition_->text().trimmed().isEmpty() ? nullptr : CheckJoinCondition();
    const auto release = qScopeGuard([parsed] { delete parsed; });

    TatSqlTable& table = query.SQLTables().Add();
    SetEditedObject(&table);
    table.SetTableName(tableName);
    table.SetTableAlias(alias);
    if (!joined)
        return;
    TatSQLJoin& join = query.TableJoins().Add();
    join.SetPrimaryTableAlias(QString());
    join.SetForeignTableAlias(table.TableAlias());
    join.SetLinkType(LinkTypeOf(edJoinType_->currentIndex()));
    MapJoinConditionFields(parsed->Conditions(), *parsed, query);
    join.SetJoinConditionsLogicalOper(parsed->ConditionsLogicalOper());
    join.SetJoinConditions(parsed->Conditions());
}
