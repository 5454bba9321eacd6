#include "ComponentStreaming.h"

#include "Exception.h"

#include <map>

namespace ts {
namespace {

std::map<QString, ComponentClass>& Registry() {
    static std::map<QString, ComponentClass> classes;
    return classes;
}

const ComponentClass& ClassOf(const QObject& o) {
    const QString name = QString::fromLatin1(o.metaObject()->className());
    const auto it = Registry().find(name);
    if (it == Registry().end())
        throw Exception(QStringLiteral("Class %1 is not streamable").arg(name),
                        QStringLiteral("EWriteError"));
    return it->second;
}

ResourceObject Describe(const QObject& o) {
    const ComponentClass& cls = ClassOf(o);
    ResourceObject r;
    r.name = o.objectName();
    r.className = cls.className;
    cls.write(o, r.properties);
    if (cls.children) {
        for (const QObject* child : cls.children(o))
            r.children.push_back(Describe(*child));
    }
    return r;
}

struct Created {
    QObject* object;
    const ComponentClass* cls;
};

const ComponentClass& ClassNamed(const ResourceObject& r) {
    const auto it = Registry().find(r.className);
    if (it == Registry().end())
        ThrowReadError(r.line, QStringLiteral("unknown class %1").arg(r.className));
    return it->second;
}

// Sets the stored properties, then creates and fills the children, owned by `o`.
void Fill(QObject& o, const ResourceObject& r, ReadContext& ctx, std::vector<Created>& created) {
    const ComponentClass& cls = ClassNamed(r);
    o.setObjectName(r.name);
    for (const auto& p : r.properties)
        cls.read(o, p, ctx);
    for (const auto& child : r.children)
        Fill(*ClassNamed(child).create(&o), child, ctx, created);
    created.push_back({&o, &cls});
}

} // namespace

void RegisterComponentClass(ComponentClass componentClass) {
    const QString name = componentClass.className;
    Registry().insert_or_assign(name, std::move(componentClass));
}

QString WriteComponentResource(const QObject& root) { return WriteResourceText(Describe(root)); }

std::unique_ptr<QObject> ReadComponentResource(const QString& text, ReadContext& context) {
    const ResourceObject tree = ParseResourceText(text);
    std::unique_ptr<QObject> root(ClassNamed(tree).create(nullptr));
    std::vector<Created> created;
    Fill(*root, tree, context, created);
    context.ResolveReferences(*root);
    for (const auto& c : created) {
        if (c.cls->loaded)
            c.cls->loaded(*c.object);
    }
    return root;
}

} // namespace ts
