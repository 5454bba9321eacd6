#include "atParamDefs.h"

#include "TextCompare.h"
#include "Variant.h"
#include "atMetaSQL.h"
#include "atMetaSQLImport.h"
#include "atMetaSqlDefs.h"
#include "Exception.h"
#include "Interaction.h"
#include "atCheckListEdit.h"
#include "atQueryCombo.h"

#include <QLineEdit>

namespace ts::enumnames {
const QStringList& ParamDefType() {
    static const QStringList names = {QStringLiteral("ptUnknown"),      QStringLiteral("ptFreeEdit"),
                                      QStringLiteral("ptDistinctList"), QStringLiteral("ptQueryList"),
                                      QStringLiteral("ptChooseList"),   QStringLiteral("ptCheckList")};
    return names;
}
} // namespace ts::enumnames

void TatParamValue::Assign(const ts::TPersistent& source) {
    text_ = AssignSource<TatParamValue>(source).text_;
}

QString TatParamValue::ParamName() const {
    const qsizetype eq = text_.indexOf(u'=');
    return eq < 0 ? QString() : text_.left(eq);
}

QString TatParamValue::ParamValue() const {
    const qsizetype eq = text_.indexOf(u'=');
    return eq < 0 ? QString() : text_.mid(eq + 1);
}

void TatParamValue::SetParamName(const QString& name) { text_ = name + u'=' + ParamValue(); }

void TatParamValue::SetParamValue(const QString& value) { text_ = ParamName() + u'=' + value; }

TatParamValue* TatParamValues::FindByName(const QString& name) const {
    for (TatParamValue& v : *this) {
        if (ts::SameText(v.ParamName(), name))
            return &v;
    }
    return nullptr;
}

TatParamListItem::TatParamListItem(ts::TCollectionBase* collection)
    : TCollectionItem(collection), values_(std::make_unique<TatParamValues>()) {}

void TatParamListItem::Assign(const ts::TPersistent& source) {
    const auto& other = AssignSource<TatParamListItem>(source);
    text_ = other.text_;
    values_->Assign(*other.values_);
}

void TatParamListItems::Assign(const ts::TPersistent& source) {
    TOwnedCollection::Assign(source);
    if (Count() == 0)
        Add();
}

bool TatParamListItems::IsDefault() const {
    return Count() == 1 && Items(0)->Text().isEmpty() && Items(0)->ParamValues().Count() == 0;
}

TatParamDef::TatParamDef(ts::TCollectionBase* collection)
    : TCollectionItem(collection), listItems_(std::make_unique<TatParamListItems>()),
      value_(ts::NullVariant()) {}

TatParamDef::~TatParamDef() {
    delete control_.data();
    delete label_.data();
    delete metaSql_.data();
}

void TatParamDef::Assign(const ts::TPersistent& source) {
    const auto& other = AssignSource<TatParamDef>(source);
    SetName(other.Name());
    SetCaption(other.Caption());
    SetParamType(other.ParamType());
    SetDataType(other.DataType());
    SetListItems(other.ListItems());
    SetActive(other.Active());
    SetValue(other.Value());
    SetWidth(other.Width());
    SetText(other.Text());
    SetMetaSqlStr(other.StoredMetaSqlStr());
}

TatParamDefs* TatParamDef::ParamDefs() const { return static_cast<TatParamDefs*>(Collection()); }

TatMetaSqlDef* TatParamDef::MetaSqlDef() const {
    const TatParamDefs* defs = ParamDefs();
    return defs ? defs->MetaSqlDef() : nullptr;
}

TatDefinitionsHost* TatParamDef::Host() const {
    const TatMetaSqlDef* def = MetaSqlDef();
    return def ? def->Host() : nullptr;
}

bool TatParamDef::IsComboKind() const {
    return paramType_ == ptDistinctList || paramType_ == ptQueryList || paramType_ == ptChooseList;
}

QVariant TatParamDef::Value() const {
    if (!control_)
        return value_;
    if (IsComboKind()) {
        const QVariant key = static_cast<TatComboBox*>(control_.data())->KeyValue();
        return !ts::VarIsNull(key) && key.toInt() > -1 ? key : ts::NullVariant();
    }
    const QString text = paramType_ == ptCheckList
                             ? static_cast<TatCheckListEdit*>(control_.data())->Text()
                             : static_cast<QLineEdit*>(control_.data())->text();
    return text.isEmpty() ? ts::NullVariant() : QVariant(text);
}

void TatParamDef::SetValue(const QVariant& value) {
    if (!control_) {
        value_ = value;
    } else if (IsComboKind()) {
        static_cast<TatComboBox*>(control_.data())->SetKeyValue(value);
    } else if (paramType_ == ptCheckList) {
        static_cast<TatCheckListEdit*>(control_.data())->SetText(ts::VarToStr(value));
    } else {
        static_cast<QLineEdit*>(control_.data())->setText(ts::VarToStr(value));
    }
}

QString TatParamDef::Text() const {
    if (!control_)
        return text_;
    if (IsComboKind())
        return static_cast<TatComboBox*>(control_.data())->currentText();
    return ts::VarToStr(Value());
}

void TatParamDef::SetText(const QString& text) {
    if (!control_)
        text_ = text;
    else if (IsComboKind())
        static_cast<TatComboBox*>(control_.data())->setEditText(text);
    else
        SetValue(text);
}

void TatParamDef::AttachControl(QWidget* control, QLabel* label) {
    control_ = control;
    label_ = label;
    SetValue(value_);
    SetText(text_);
}

void TatParamDef::ReleaseControl() {
    if (control_) {
        const QVariant value = Value();
        const QString text = Text();
        delete control_.data();
        value_ = value;
        text_ = text;
    }
    delete label_.data();
}

QString TatParamDef::MetaSqlStr() {
    if (metaSqlStr_.isEmpty() && paramType_ == ptDistinctList) {
        if (const TatSqlField* field = ParamField()) {
            // Names are delimited as the query's dialect writes them ("Order Details").
            const TatMetaSQL& model = *MetaSqlDef()->ExistingMetaSql();
            const TatSqlTable* table = field->SourceTable();
            const QString column = model.QuoteFieldName(field->FieldName());
            const QString from = model.QuoteFieldName(table ? table->TableName() : QString());
            metaSqlStr_ = QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY %1").arg(column, from);
        }
    }
    return metaSqlStr_;
}

TatMetaSQL* TatParamDef::MetaSql() {
    if (metaSql_ || (paramType_ != ptDistinctList && paramType_ != ptQueryList))
        return metaSql_;
    TatDefinitionsHost* host = Host();
    metaSql_ = host ? host->CreateListQueryModel() : new TatInternalMetaSql;
    try {
        ImportSQL(MetaSqlStr(), *metaSql_);
    } catch (const ts::Exception& e) {
        ts::DefaultInteraction().ShowError(e.Message());
    }
    return metaSql_;
}

void TatParamDef::SetMetaSql(TatMetaSQL* model) {
    if (metaSql_) {
        if (model)
            metaSql_->Assign(*model);
        return;
    }
    const TatDefinitionsHost* host = Host();
    if (host && host->Loading()) {
        metaSql_ = model;
        return;
    }
    if (TatMetaSQL* own = MetaSql(); own && model)
        own->Assign(*model);
}

TatSqlField* TatParamDef::ParamField() {
    TatMetaSqlDef* def = MetaSqlDef();
    TatMetaSQL* model = def ? def->ExistingMetaSql() : nullptr;
    if (!model)
        return nullptr;
    // The remembered field stays valid only while the model still holds it.
    if (paramField_ && model->SQLFields().IndexOf(paramField_) >= 0)
        return paramField_;
    paramField_ = model->FindParamField(name_);
    return paramField_;
}
