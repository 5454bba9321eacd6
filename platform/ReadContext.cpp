#include "ReadContext.h"

#include "Exception.h"

namespace ts {
namespace {

[[noreturn]] void Expected(const ResourceProperty& p, const QString& what) {
    ThrowReadError(p.line, QStringLiteral("expected %1 for %2").arg(what, p.name));
}

QObject* FindComponent(QObject& root, const QString& name) {
    if (root.objectName() == name)
        return &root;
    return root.findChild<QObject*>(name);
}

} // namespace

void ThrowReadError(int line, const QString& what) {
    throw Exception(QStringLiteral("Line %1: %2").arg(line).arg(what), QStringLiteral("EReadError"));
}

const std::any* ReadContext::Handler(const QString& name) const {
    const auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
}

void ReadContext::DeferReference(int line, const QString& name,
                                 std::function<void(QObject*)> assign) {
    pending_.push_back({line, name, std::move(assign)});
}

void ReadContext::ResolveReferences(QObject& root) {
    for (const auto& p : pending_) {
        QObject* scope = &root;
        QString name = p.name;
        if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) {
            scope = FindComponent(root, name.left(dot));
            name = name.mid(dot + 1);
        }
        QObject* target = scope ? FindComponent(*scope, name) : nullptr;
        if (!target)
            ThrowReadError(p.line, QStringLiteral("unknown component %1").arg(p.name));
        p.assign(target);
    }
    pending_.clear();
}

QString ReadString(const ResourceProperty& p) {
    if (p.value.kind != ResourceValue::Kind::String)
        Expected(p, QStringLiteral("a string"));
    return p.value.text;
}

bool ReadBoolean(const ResourceProperty& p) {
    if (p.value.kind != ResourceValue::Kind::Boolean)
        Expected(p, QStringLiteral("True or False"));
    return p.value.boolean;
}

qint64 ReadInteger(const ResourceProperty& p) {
    if (p.value.kind != ResourceValue::Kind::Integer)
        Expected(p, QStringLiteral("an integer"));
    return p.value.integer;
}

qint64 ReadInteger(const ResourceProperty& p, qint64 min, qint64 max) {
    const qint64 v = ReadInteger(p);
    if (v < min || v > max)
        ThrowReadError(p.line, QStringLiteral("%1 is out of range for %2 (%3 to %4)")
                                   .arg(v).arg(p.name).arg(min).arg(max));
    return v;
}

QString ReadIdentifier(const ResourceProperty& p) {
    if (p.value.kind != ResourceValue::Kind::Identifier)
        Expected(p, QStringLiteral("an identifier"));
    return p.value.text;
}

QStringList ReadSet(const ResourceProperty& p) {
    if (p.value.kind != ResourceValue::Kind::Set)
        Expected(p, QStringLiteral("a set"));
    return p.value.names;
}

QVariant ReadVariant(const ResourceProperty& p) {
    if (p.value.kind == ResourceValue::Kind::Identifier || p.value.kind == ResourceValue::Kind::Set ||
        p.value.kind == ResourceValue::Kind::Collection)
        Expected(p, QStringLiteral("a string, number, Boolean or Null"));
    return p.value.ToVariant();
}

int ReadEnum(const ResourceProperty& p, const QStringList& names) {
    const int i = static_cast<int>(names.indexOf(ReadIdentifier(p)));
    if (i < 0)
        Expected(p, QStringLiteral("one of ") + names.join(QStringLiteral(", ")));
    return i;
}

unsigned ReadSetMask(const ResourceProperty& p, const QStringList& names) {
    unsigned mask = 0;
    for (const QString& n : ReadSet(p)) {
        const qsizetype i = names.indexOf(n);
        if (i < 0)
            Expected(p, QStringLiteral("members of ") + names.join(QStringLiteral(", ")));
        mask |= 1u << i;
    }
    return mask;
}

QStringList SetNames(unsigned mask, const QStringList& names) {
    QStringList out;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (mask & (1u << i))
            out << names[i];
    }
    return out;
}

} // namespace ts
