#pragma once

#include "ReadContext.h"

#include <functional>
#include <limits>
#include <optional>
#include <type_traits>

namespace ts {

inline std::optional<ResourceValue> StringUnlessEmpty(const QString& s) {
    return s.isEmpty() ? std::nullopt : std::optional(ResourceValue::String(s));
}

// The published properties of a persistable class T, declared once in stored order, each with
// its write rule (the write function gives no value when the property is not written) and the
// setter the reader calls.
template <class T>
class PublishedProperties {
public:
    using WriteFn = std::function<std::optional<ResourceValue>(const T&)>;
    using ReadFn = std::function<void(T&, const ResourceProperty&, ReadContext&)>;

    explicit PublishedProperties(QString className) : className_(std::move(className)) {}

    const QString& ClassName() const { return className_; }

    PublishedProperties& Add(const QString& name, WriteFn write, ReadFn read) {
        entries_.push_back(
            {[name, write](const T& obj, std::vector<ResourceProperty>& out) {
                 if (auto v = write(obj))
                     out.push_back({name, std::move(*v), 0});
             },
             [name, read](T& obj, const ResourceProperty& p, ReadContext& ctx) {
                 if (p.name != name)
                     return false;
                 read(obj, p, ctx);
                 return true;
             }});
        return *this;
    }

    // The common kinds. `get` and `set` are member functions (or callables) of T; `def` is the
    // default that is not written (none: always written).
    template <class G, class S>
    PublishedProperties& String(const QString& name, G get, S set) {
        return Add(
            name, [get](const T& o) { return StringUnlessEmpty(std::invoke(get, o)); },
            [set](T& o, const ResourceProperty& p, ReadContext&) {
                std::invoke(set, o, ReadString(p));
            });
    }

    template <class G, class S>
    PublishedProperties& Boolean(const QString& name, G get, S set, std::optional<bool> def) {
        return Add(
            name,
            [get, def](const T& o) -> std::optional<ResourceValue> {
                const bool v = std::invoke(get, o);
                return def && *def == v ? std::nullopt : std::optional(ResourceValue::Boolean(v));
            },
            [set](T& o, const ResourceProperty& p, ReadContext&) {
                std::invoke(set, o, ReadBoolean(p));
            });
    }

    template <class G, class S>
    PublishedProperties& Integer(const QString& name, G get, S set, std::optional<qint64> def) {
        return Add(
            name,
            [get, def](const T& o) -> std::optional<ResourceValue> {
                const qint64 v = std::invoke(get, o);
                return def && *def == v ? std::nullopt : std::optional(ResourceValue::Integer(v));
            },
            [set](T& o, const ResourceProperty& p, ReadContext&) {
                using V = std::decay_t<std::invoke_result_t<G, const T&>>;
                std::invoke(set, o, static_cast<V>(ReadInteger(p, std::numeric_limits<V>::min(),
                                                               std::numeric_limits<V>::max())));
            });
    }

    template <class G, class S>
    PublishedProperties& Enum(const QString& name, G get, S set, const QStringList& names,
                              std::optional<int> def) {
        using E = std::decay_t<std::invoke_result_t<G, const T&>>;
        return Add(
            name,
            [get, def, names](const T& o) -> std::optional<ResourceValue> {
                const int v = static_cast<int>(std::invoke(get, o));
                return def && *def == v ? std::nullopt
                                        : std::optional(ResourceValue::Identifier(names[v]));
            },
            [set, names](T& o, const ResourceProperty& p, ReadContext&) {
                std::invoke(set, o, static_cast<E>(ReadEnum(p, names)));
            });
    }

    // An event handler held as a NamedHandler<F>, written by its method name when it has one;
    // the reader binds the name to a handler the caller offered in the ReadContext.
    template <class F, class G, class S>
    PublishedProperties& Event(const QString& name, G get, S set) {
        return Add(
            name,
            [get](const T& o) -> std::optional<ResourceValue> {
                const auto& h = std::invoke(get, o);
                return h && !h.methodName.isEmpty()
                           ? std::optional(ResourceValue::Identifier(h.methodName))
                           : std::nullopt;
            },
            [set](T& o, const ResourceProperty& p, ReadContext& ctx) {
                const QString method = ReadIdentifier(p);
                const std::any* h = ctx.Handler(method);
                const F* f = h ? std::any_cast<F>(h) : nullptr;
                if (!f)
                    ThrowReadError(p.line, QStringLiteral("unknown handler %1 for %2")
                                               .arg(method, p.name));
                std::invoke(set, o, *f, method);
            });
    }

    // Properties of an owned persistent object, written as "Prefix.Name" while `when` holds.
    // `access` is called with T& and with const T&.
    template <class S, class Access>
    PublishedProperties& Nested(const QString& prefix, Access access,
                                const PublishedProperties<S>& props,
                                std::function<bool(const T&)> when) {
        const QString dotted = prefix + u'.';
        entries_.push_back(
            {[dotted, access, &props, when](const T& obj, std::vector<ResourceProperty>& out) {
                 if (!when(obj))
                     return;
                 std::vector<ResourceProperty> inner;
                 props.WriteTo(access(obj), inner);
                 for (auto& p : inner)
                     out.push_back({dotted + p.name, std::move(p.value), 0});
             },
             [dotted, access, &props](T& obj, const ResourceProperty& p, ReadContext& ctx) {
                 if (!p.name.startsWith(dotted))
                     return false;
                 ResourceProperty inner = p;
                 inner.name = p.name.mid(dotted.size());
                 props.ReadFrom(access(obj), inner, ctx);
                 return true;
             }});
        return *this;
    }

    // A collection, written while `when` holds (always without it). A stored list with items
    // replaces the collection's items; an empty stored list leaves them as they are.
    template <class Item, class Access>
    PublishedProperties& Collection(const QString& name, Access access,
                                    const PublishedProperties<Item>& itemProps,
                                    std::function<bool(const T&)> when = {}) {
        return Add(
            name,
            [access, &itemProps, when](const T& obj) -> std::optional<ResourceValue> {
                if (when && !when(obj))
                    return std::nullopt;
                const auto& c = access(obj);
                std::vector<ResourceItem> items(static_cast<size_t>(c.Count()));
                for (int i = 0; i < c.Count(); ++i)
                    itemProps.WriteTo(c[i], items[static_cast<size_t>(i)].properties);
                return ResourceValue::Collection(std::move(items));
            },
            [access, &itemProps](T& obj, const ResourceProperty& p, ReadContext& ctx) {
                if (p.value.kind != ResourceValue::Kind::Collection)
                    ThrowReadError(p.line, QStringLiteral("expected a collection for ") + p.name);
                if (p.value.items.empty())
                    return;
                auto& c = access(obj);
                c.Clear();
                for (const auto& stored : p.value.items) {
                    Item& item = c.Add();
                    for (const auto& ip : stored.properties)
                        itemProps.ReadFrom(item, ip, ctx);
                }
            });
    }

    // A reference to another component, written by its name while set and resolved once the
    // whole tree is read. `set` takes a Target* (none when the named component is no Target).
    template <class Target, class G, class S>
    PublishedProperties& Reference(const QString& name, G get, S set) {
        return Add(
            name,
            [get](const T& o) -> std::optional<ResourceValue> {
                const QObject* target = std::invoke(get, o);
                return target ? std::optional(ResourceValue::Identifier(target->objectName()))
                              : std::nullopt;
            },
            [set](T& o, const ResourceProperty& p, ReadContext& ctx) {
                T* self = &o;
                ctx.DeferReference(p.line, ReadIdentifier(p), [self, set](QObject* target) {
                    std::invoke(set, *self, qobject_cast<Target*>(target));
                });
            });
    }

    void WriteTo(const T& obj, std::vector<ResourceProperty>& out) const {
        for (const auto& e : entries_)
            e.write(obj, out);
    }

    void ReadFrom(T& obj, const ResourceProperty& p, ReadContext& ctx) const {
        for (const auto& e : entries_) {
            if (e.read(obj, p, ctx))
                return;
        }
        ThrowReadError(p.line, QStringLiteral("unknown property %1 of %2").arg(p.name, className_));
    }

private:
    struct Entry {
        std::function<void(const T&, std::vector<ResourceProperty>&)> write;
        std::function<bool(T&, const ResourceProperty&, ReadContext&)> read;
    };
    QString className_;
    std::vector<Entry> entries_;
};

} // namespace ts
