#include "fQueryListParamEditor.h"

#include "atMetaSQLImport.h"
#include "atMetaSqlDefs.h"
#include "atVisualQuery.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr int kMetaSqlWidth = 330;
constexpr int kMetaSqlHeight = 120;
constexpr int kWizardWidth = 75;

} // namespace

TfmQueryListParamEditor::TfmQueryListParamEditor(QWidget* parent)
    : TfmCustomParamEditor(parent, true) {
    setObjectName(QStringLiteral("fmQueryListParamEditor"));
    setWindowTitle(QStringLiteral("Query list parameter editor"));
    SetInfoText(QStringLiteral("This parameter allow user to select a value from a drop down list. "
                               "List items are fetched from this meta-sql query. The first field "
                               "on such query should correspond to the field associated to this "
                               "parameter."));
    edMetaSql_ = new QPlainTextEdit;
    edMetaSql_->setObjectName(QStringLiteral("edMetaSql"));
    edMetaSql_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edMetaSql_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edMetaSql_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edMetaSql_->setTabChangesFocus(true);
    edMetaSql_->setFixedHeight(kMetaSqlHeight);
    btWizard_ = new QPushButton(QStringLiteral("Wizard >>"));
    btWizard_->setObjectName(QStringLiteral("btWizard"));
    btWizard_->setEnabled(false);
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("pnMetaSql"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(edMetaSql_);
    layout->addWidget(btWizard_, 0, Qt::AlignRight);
    btWizard_->setMinimumWidth(kWizardWidth);
    AddRow(QStringLiteral("Meta-SQL:"), column);
    SetControlColumnWidth(kMetaSqlWidth);
}

void TfmQueryListParamEditor::btOkClick() {
    TfmCustomParamEditor::btOkClick();
    EnsureParamOrStay();
    // The text is tried on a model like the one the definition builds, so that a refused text
    // leaves no definition behind.
    const QString sql = edMetaSql_->toPlainText();
    std::unique_ptr<TatMetaSQL> trial(VisualQuery() ? VisualQuery()->CreateListQueryModel()
                                                    : new TatInternalMetaSql);
    try {
        ImportSQL(sql, *trial);
    } catch (const ts::Exception& e) {
        FailIf(true, QStringLiteral("Invalid Meta-SQL:\r\n") + e.Message(), edMetaSql_);
    }
    FailIf(trial->SQLFields().Count() < 2,
           QStringLiteral("Invalid query. First field should be the key and the second field "
                          "should be a caption"),
           edMetaSql_);
    TatParamDef& def = AddParamDef(ptQueryList);
    def.SetMetaSqlStr(sql);
    def.MetaSql();
}
