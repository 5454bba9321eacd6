#pragma once

#include "PublishedProperties.h"

#include <QObject>
#include <memory>

namespace ts {

// How the streaming creates, writes and reads components of one class.
struct ComponentClass {
    QString className; // also the QObject class name it is found by when writing
    std::function<QObject*(QObject* owner)> create; // a new instance owned by `owner` (or none)
    std::function<void(const QObject&, std::vector<ResourceProperty>&)> write;
    std::function<void(QObject&, const ResourceProperty&, ReadContext&)> read;
    std::function<std::vector<const QObject*>(const QObject&)> children; // optional
    std::function<void(QObject&)> loaded;                                // optional
};

void RegisterComponentClass(ComponentClass componentClass);

// Registers a QObject subclass T whose published properties are those of `props` (of T or of
// a base class). The class name is `extras.className`, or the properties' class name.
template <class T, class Base = T>
void RegisterComponent(const PublishedProperties<Base>& props, ComponentClass extras = {}) {
    if (extras.className.isEmpty())
        extras.className = props.ClassName();
    extras.create = [](QObject* owner) -> QObject* { return new T(owner); };
    extras.write = [&props](const QObject& o, std::vector<ResourceProperty>& out) {
        props.WriteTo(static_cast<const Base&>(static_cast<const T&>(o)), out);
    };
    extras.read = [&props](QObject& o, const ResourceProperty& p, ReadContext& ctx) {
        props.ReadFrom(static_cast<Base&>(static_cast<T&>(o)), p, ctx);
    };
    RegisterComponentClass(std::move(extras));
}

// The resource text of a component and its child components.
QString WriteComponentResource(const QObject& root);

// A new component tree read from resource text. References are resolved after the whole tree
// is read, then every component's Loaded runs, children first. On error nothing is kept.
std::unique_ptr<QObject> ReadComponentResource(const QString& text, ReadContext& context);

} // namespace ts
