#pragma once

#include <QStringList>
#include <QVariant>
#include <vector>

namespace ts {

struct ResourceItem;

// One value of the form-resource text.
struct ResourceValue {
    enum class Kind { String, Integer, Float, Boolean, Identifier, Set, Null, Collection };
    Kind kind = Kind::String;
    QString text;        // String, Identifier
    qint64 integer = 0;  // Integer
    double number = 0;   // Float
    bool boolean = false; // Boolean
    QStringList names;   // Set
    std::vector<ResourceItem> items; // Collection

    static ResourceValue String(const QString& s);
    static ResourceValue Integer(qint64 i);
    static ResourceValue Float(double d);
    static ResourceValue Boolean(bool b);
    static ResourceValue Identifier(const QString& name);
    static ResourceValue Set(const QStringList& names);
    static ResourceValue Null();
    static ResourceValue Collection(std::vector<ResourceItem> items);
    // A Variant by its content; a date-time as days since 1899-12-30. Not for unassigned.
    static ResourceValue FromVariant(const QVariant& v);

    QVariant ToVariant() const; // for String, Integer, Float, Boolean and Null
};

struct ResourceProperty {
    QString name; // dotted for properties of an owned persistent object
    ResourceValue value;
    int line = 0; // where it was read; 0 when built in memory
};

struct ResourceItem {
    std::vector<ResourceProperty> properties;
};

struct ResourceObject {
    QString name;
    QString className;
    std::vector<ResourceProperty> properties;
    std::vector<ResourceObject> children;
    int line = 0;
};

// The text form of an object tree, and back. Parsing fails with an EReadError naming the line.
QString WriteResourceText(const ResourceObject& root);
ResourceObject ParseResourceText(const QString& text);

} // namespace ts
