#pragma once

#include "ResourceTree.h"

#include <QObject>
#include <any>
#include <functional>
#include <map>
#include <vector>

namespace ts {

[[noreturn]] void ThrowReadError(int line, const QString& what);

// State shared by everything that reads one resource: event handlers offered by the caller,
// component references waiting for the whole tree, and the components to notify when done.
class ReadContext {
public:
    // A handler that event properties may name; `handler` holds the event's std::function type.
    void AddHandler(const QString& name, std::any handler) { handlers_[name] = std::move(handler); }
    const std::any* Handler(const QString& name) const;

    void DeferReference(int line, const QString& name, std::function<void(QObject*)> assign);
    // Resolves the deferred references against the tree under `root` ("Name" or "Owner.Name").
    void ResolveReferences(QObject& root);

private:
    struct Pending {
        int line;
        QString name;
        std::function<void(QObject*)> assign;
    };
    std::map<QString, std::any> handlers_;
    std::vector<Pending> pending_;
};

// Typed readers of a property's value; each fails naming the line and the expected kind.
QString ReadString(const ResourceProperty& p);
bool ReadBoolean(const ResourceProperty& p);
qint64 ReadInteger(const ResourceProperty& p);
qint64 ReadInteger(const ResourceProperty& p, qint64 min, qint64 max); // outside is an error
QString ReadIdentifier(const ResourceProperty& p);
QStringList ReadSet(const ResourceProperty& p);
QVariant ReadVariant(const ResourceProperty& p);
int ReadEnum(const ResourceProperty& p, const QStringList& names);
unsigned ReadSetMask(const ResourceProperty& p, const QStringList& names);
QStringList SetNames(unsigned mask, const QStringList& names);

} // namespace ts
