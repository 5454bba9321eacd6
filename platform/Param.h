#pragma once

#include "Collection.h"
#include "FieldType.h"

#include <QVariant>

namespace ts {

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };
QString ParamTypeName(TParamType type);

// A named, typed value of a parameter list.
class TParam : public TCollectionItem {
public:
    explicit TParam(TCollectionBase* collection) : TCollectionItem(collection) {}
    QString ClassName() const override { return QStringLiteral("TParam"); }
    QString DisplayName() const override { return name_.isEmpty() ? ClassName() : name_; }

    TFieldType DataType() const { return dataType_; }
    void SetDataType(TFieldType t) { dataType_ = t; }
    int Precision() const { return precision_; }
    void SetPrecision(int p) { precision_ = p; }
    int NumericScale() const { return numericScale_; }
    void SetNumericScale(int s) { numericScale_ = s; }
    const QString& Name() const { return name_; }
    void SetName(const QString& n) { name_ = n; }
    TParamType ParamType() const { return paramType_; }
    void SetParamType(TParamType t) { paramType_ = t; }
    int Size() const { return size_; }
    void SetSize(int s) { size_ = s; }
    const QVariant& Value() const { return value_; }
    void SetValue(const QVariant& v) { value_ = v; }

    // Copies data type, value, name, precision, scale, size, and the parameter type when this
    // one's is unknown.
    void Assign(const TPersistent& source) override;

private:
    TFieldType dataType_ = ftUnknown;
    int precision_ = 0;
    int numericScale_ = 0;
    QString name_;
    TParamType paramType_ = ptUnknown;
    int size_ = 0;
    QVariant value_;
};

// A parameter list; names compare without regard to case.
class TParams : public TCollectionBase {
public:
    TParam* FindParam(const QString& name) const;
    TParam* Param(int index) const { return static_cast<TParam*>(BaseItem(index)); }
};

} // namespace ts
