#pragma once

#include "Collection.h"
#include "FieldType.h"
#include "atMetaSQL.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <memory>

#include <QLabel>
class TatMetaSqlDef;
class TatSqlField;
class TatDefinitionsHost;

enum TatParamType { ptUnknown, ptFreeEdit, ptDistinctList, ptQueryList, ptChooseList, ptCheckList };

namespace ts::enumnames {
const QStringList& ParamDefType();
} // namespace ts::enumnames

// One assignment of a list item, written "name=value".
class TatParamValue : public ts::TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    QString ClassName() const override { return QStringLiteral("TatParamValue"); }
    void Assign(const ts::TPersistent& source) override;

    const QString& Text() const { return text_; }
    void SetText(const QString& text) { text_ = text; }
    // The text before the first "=" (empty without one) and the text after it.
    QString ParamName() const;
    void SetParamName(const QString& name);
    QString ParamValue() const;
    void SetParamValue(const QString& value);

private:
    QString text_;
};

class TatParamValues : public ts::TOwnedCollection<TatParamValue> {
public:
    QString ClassName() const override { return QStringLiteral("TatParamValues"); }
    // The first assignment whose name part equals `name`, ignoring case.
    TatParamValue* FindByName(const QString& name) const;
};

// A choice of a choose-list or check-list editor and the parameters it sets.
class TatParamListItem : public ts::TCollectionItem {
public:
    explicit TatParamListItem(ts::TCollectionBase* collection);
    QString ClassName() const override { return QStringLiteral("TatParamListItem"); }
    void Assign(const ts::TPersistent& source) override;

    const QString& Text() const { return text_; }
    void SetText(const QString& text) { text_ = text; }
    TatParamValues& ParamValues() const { return *values_; }
    void SetParamValues(const TatParamValues& values) { values_->Assign(values); }

private:
    QString text_;
    std::unique_ptr<TatParamValues> values_;
};

// Item 0 always exists: its assignments apply every time and it is never offered as a choice.
class TatParamListItems : public ts::TOwnedCollection<TatParamListItem> {
public:
    TatParamListItems() { Add(); }
    QString ClassName() const override { return QStringLiteral("TatParamListItems"); }
    void Assign(const ts::TPersistent& source) override;
    // The stored form: not written while it holds only an empty default item.
    bool IsDefault() const;
};

class TatParamDefs;

// A parameter editor: a caption and an input control under the visual query's tree that supply
// values for the current query's parameters.
class TatParamDef : public ts::TCollectionItem {
public:
    explicit TatParamDef(ts::TCollectionBase* collection);
    ~TatParamDef() override;
    QString ClassName() const override { return QStringLiteral("TatParamDef"); }
    QString DisplayName() const override { return name_.isEmpty() ? ClassName() : name_; }
    void Assign(const ts::TPersistent& source) override;

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }
    TatParamType ParamType() const { return paramType_; }
    void SetParamType(TatParamType type) { paramType_ = type; }
    ts::TFieldType DataType() const { return dataType_; }
    void SetDataType(ts::TFieldType type) { dataType_ = type; }
    TatParamListItems& ListItems() const { return *listItems_; }
    void SetListItems(const TatParamListItems& items) { listItems_->Assign(items); }
    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    static constexpr int kDefaultWidth = 80;
    int Width() const { return width_; }
    void SetWidth(int width) { width_ = width; }

    // The editor's value and text: the input control's while it exists, else the stored ones.
    QVariant Value() const;
    void SetValue(const QVariant& value);
    QString Text() const;
    void SetText(const QString& text);

    // The list query's SQL; for an automatic list still without one, built from the compared
    // field once and kept.
    QString MetaSqlStr();
    const QString& StoredMetaSqlStr() const { return metaSqlStr_; }
    void SetMetaSqlStr(const QString& sql) { metaSqlStr_ = sql; }

    // The list-query model of the automatic-list and query-list kinds, built from MetaSqlStr on
    // first need; none for the other kinds.
    TatMetaSQL* MetaSql();
    TatMetaSQL* ExistingMetaSql() const { return metaSql_; }
    void SetMetaSql(TatMetaSQL* model);

    // The data field that the query's first condition using this parameter compares.
    TatSqlField* ParamField();
    // Sets that field when it is already known.
    void SetSourceField(TatSqlField* field) { paramField_ = field; }

    TatParamDefs* ParamDefs() const;
    TatMetaSqlDef* MetaSqlDef() const;
    TatDefinitionsHost* Host() const;

    // The input control and its label while the visual query shows them. Attaching writes the
    // stored value and text into the control; releasing stores them back and frees both.
    QWidget* Control() const { return control_; }
    QLabel* Label() const { return label_; }
    void AttachControl(QWidget* control, QLabel* label);
    void ReleaseControl();
    // The kinds whose control is a lookup combo box.
    bool IsComboKind() const;

private:
    QString name_;
    QString caption_;
    TatParamType paramType_ = ptFreeEdit;
    ts::TFieldType dataType_ = ts::ftString;
    std::unique_ptr<TatParamListItems> listItems_;
    bool active_ = true;
    int width_ = kDefaultWidth;
    QVariant value_;
    QString text_;
    QString metaSqlStr_;
    QPointer<TatMetaSQL> metaSql_;
    TatSqlField* paramField_ = nullptr;
    QPointer<QWidget> control_;
    QPointer<QLabel> label_;
};

class TatParamDefs : public ts::TOwnedCollection<TatParamDef> {
public:
    explicit TatParamDefs(TatMetaSqlDef* owner = nullptr) : owner_(owner) {}
    ~TatParamDefs() override { Clear(); }
    QString ClassName() const override { return QStringLiteral("TatParamDefs"); }
    TatMetaSqlDef* MetaSqlDef() const { return owner_; }

private:
    TatMetaSqlDef* owner_;
};
