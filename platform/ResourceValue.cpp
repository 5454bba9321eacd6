#include "ResourceTree.h"

#include "Variant.h"

namespace ts {

ResourceValue ResourceValue::String(const QString& s) {
    ResourceValue v;
    v.text = s;
    return v;
}

ResourceValue ResourceValue::Integer(qint64 i) {
    ResourceValue v;
    v.kind = Kind::Integer;
    v.integer = i;
    return v;
}

ResourceValue ResourceValue::Float(double d) {
    ResourceValue v;
    v.kind = Kind::Float;
    v.number = d;
    return v;
}

ResourceValue ResourceValue::Boolean(bool b) {
    ResourceValue v;
    v.kind = Kind::Boolean;
    v.boolean = b;
    return v;
}

ResourceValue ResourceValue::Identifier(const QString& name) {
    ResourceValue v;
    v.kind = Kind::Identifier;
    v.text = name;
    return v;
}

ResourceValue ResourceValue::Set(const QStringList& names) {
    ResourceValue v;
    v.kind = Kind::Set;
    v.names = names;
    return v;
}

ResourceValue ResourceValue::Null() {
    ResourceValue v;
    v.kind = Kind::Null;
    return v;
}

ResourceValue ResourceValue::Collection(std::vector<ResourceItem> items) {
    ResourceValue v;
    v.kind = Kind::Collection;
    v.items = std::move(items);
    return v;
}

ResourceValue ResourceValue::FromVariant(const QVariant& v) {
    if (VarIsNull(v))
        return Null();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Boolean(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Integer(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Float(v.toDouble());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return Float(DateTimeToDays(v.toDateTime()));
    default:
        return String(v.toString());
    }
}

QVariant ResourceValue::ToVariant() const {
    switch (kind) {
    case Kind::Integer:
        return integer >= INT_MIN && integer <= INT_MAX ? QVariant(static_cast<int>(integer))
                                                        : QVariant(integer);
    case Kind::Float:
        return number;
    case Kind::Boolean:
        return boolean;
    case Kind::Null:
        return NullVariant();
    default:
        return text;
    }
}

} // namespace ts
