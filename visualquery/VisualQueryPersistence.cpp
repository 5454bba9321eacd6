#include "VisualQueryPersistence.h"

#include "ComponentStreaming.h"
#include "DatabasePersistence.h"
#include "Exception.h"
#include "FieldType.h"
#include "MetaSQLPersistence.h"
#include "Variant.h"
#include "atDatabase.h"
#include "atVisualQuery.h"

namespace {

template <class T>
using Props = ts::PublishedProperties<T>;
using ts::ResourceValue;

const QStringList& FieldTypeNames() {
    static const QStringList list = [] {
        QStringList l;
        for (int i = 0; i < ts::kFieldTypeCount; ++i)
            l << ts::FieldTypeName(static_cast<ts::TFieldType>(i));
        return l;
    }();
    return list;
}

// Colours as the classic resource writes them: a system colour by its name, others as the
// number 0x00BBGGRR.
struct SystemColor {
    const char* name;
    QPalette::ColorRole role;
};
constexpr SystemColor kSystemColors[] = {{"clWindow", QPalette::Base},
                                         {"clWindowText", QPalette::Text},
                                         {"clHighlight", QPalette::Highlight},
                                         {"clHighlightText", QPalette::HighlightedText},
                                         {"clBtnFace", QPalette::Button}};

ResourceValue ColorValue(const QColor& c) {
    return ResourceValue::Integer(c.red() | (c.green() << 8) | (c.blue() << 16));
}

QColor ReadColor(const ts::ResourceProperty& p) {
    if (p.value.kind == ResourceValue::Kind::Identifier) {
        for (const SystemColor& sc : kSystemColors) {
            if (p.value.text == QLatin1String(sc.name))
                return QPalette().color(sc.role);
        }
        ts::ThrowReadError(p.line, QStringLiteral("unknown colour %1").arg(p.value.text));
    }
    const qint64 v = ts::ReadInteger(p);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

template <class G, class S>
void AddColor(Props<TatVisualQuery>& p, const QString& name, G get, S set,
              std::optional<QPalette::ColorRole> defaultRole) {
    p.Add(
        name,
        [get, defaultRole](const TatVisualQuery& o) -> std::optional<ResourceValue> {
            const QColor c = std::invoke(get, o);
            if (defaultRole && c == QPalette().color(*defaultRole))
                return std::nullopt;
            return ColorValue(c);
        },
        [set](TatVisualQuery& o, const ts::ResourceProperty& rp, ts::ReadContext&) {
            std::invoke(set, o, ReadColor(rp));
        });
}

void AddOptions(Props<TatVisualQuery>& p, const QString& name, TQuerySection section) {
    p.Add(
        name,
        [section](const TatVisualQuery& o) -> std::optional<ResourceValue> {
            const TClauseOptions v = o.OptionsFor(section);
            if (v == kDefaultClauseOptions)
                return std::nullopt;
            return ResourceValue::Set(ts::SetNames(v, ts::enumnames::ClauseOption()));
        },
        [section](TatVisualQuery& o, const ts::ResourceProperty& rp, ts::ReadContext&) {
            o.SetOptionsFor(section, ts::ReadSetMask(rp, ts::enumnames::ClauseOption()));
        });
}

const Props<TatParamValue>& ParamValueProperties() {
    static const Props<TatParamValue> p = [] {
        Props<TatParamValue> v(QStringLiteral("TatParamValue"));
        v.String("Text", &TatParamValue::Text, &TatParamValue::SetText);
        return v;
    }();
    return p;
}

const Props<TatParamListItem>& ParamListItemProperties() {
    static const Props<TatParamListItem> p = [] {
        using I = TatParamListItem;
        Props<I> i(QStringLiteral("TatParamListItem"));
        i.String("Text", &I::Text, &I::SetText)
            .Collection(
                "ParamValues", [](auto& o) -> auto& { return o.ParamValues(); },
                ParamValueProperties(), [](const I& o) { return o.ParamValues().Count() > 0; });
        return i;
    }();
    return p;
}

} // namespace

const Props<TatParamDef>& ParamDefProperties() {
    static const Props<TatParamDef> p = [] {
        using D = TatParamDef;
        Props<D> d(QStringLiteral("TatParamDef"));
        d.String("Name", &D::Name, &D::SetName)
            .String("Caption", &D::Caption, &D::SetCaption)
            .Enum("ParamType", &D::ParamType, &D::SetParamType, ts::enumnames::ParamDefType(),
                  ptFreeEdit)
            .Enum("DataType", &D::DataType, &D::SetDataType, FieldTypeNames(), ts::ftString)
            .Collection(
                "ListItems", [](auto& o) -> auto& { return o.ListItems(); },
                ParamListItemProperties(), [](const D& o) { return !o.ListItems().IsDefault(); })
            .Boolean("Active", &D::Active, &D::SetActive, true)
            .String("MetaSqlStr", &D::StoredMetaSqlStr, &D::SetMetaSqlStr)
            .Integer("Width", &D::Width, &D::SetWidth, 80)
            .Add(
                "Value",
                [](const D& o) -> std::optional<ResourceValue> {
                    const QVariant v = o.Value();
                    if (ts::VarIsEmptyOrNull(v))
                        return std::nullopt;
                    return ResourceValue::FromVariant(v);
                },
                [](D& o, const ts::ResourceProperty& rp, ts::ReadContext&) {
                    o.SetValue(ts::ReadVariant(rp));
                })
            .String("Text", &D::Text, &D::SetText);
        return d;
    }();
    return p;
}

const Props<TatMetaSqlDef>& MetaSqlDefProperties() {
    static const Props<TatMetaSqlDef> p = [] {
        using D = TatMetaSqlDef;
        Props<D> d(QStringLiteral("TatMetaSqlDef"));
        d.String("MetaSQLName", &D::MetaSQLName, &D::SetMetaSQLName)
            .String("Title", &D::Title, &D::SetTitle)
            .Collection(
                "ParamDefs", [](auto& o) -> auto& { return o.ParamDefs(); },
                ParamDefProperties(), [](const D& o) { return o.ParamDefs().Count() > 0; })
            // The older form names the model by reference; read only.
            .Add(
                "MetaSql", [](const D&) -> std::optional<ResourceValue> { return std::nullopt; },
                [](D& o, const ts::ResourceProperty& rp, ts::ReadContext& ctx) {
                    D* self = &o;
                    ctx.DeferReference(rp.line, ts::ReadIdentifier(rp), [self](QObject* target) {
                        self->SetMetaSql(qobject_cast<TatMetaSQL*>(target));
                    });
                });
        return d;
    }();
    return p;
}

const Props<TatVisualQuery>& VisualQueryProperties() {
    static const Props<TatVisualQuery> p = [] {
        using V = TatVisualQuery;
        Props<V> v(QStringLiteral("TatVisualQuery"));
        v.Reference<TatMetaSQL>("TargetMetaSQL", &V::TargetMetaSQL, &V::SetTargetMetaSQL)
            .Collection(
                "MetaSqlDefs", [](auto& o) -> auto& { return o.MetaSqlDefs(); },
                MetaSqlDefProperties(), [](const V& o) { return o.MetaSqlDefs().Count() > 0; });
        AddOptions(v, "OptionsForSourceTables", qsSourceTables);
        AddOptions(v, "OptionsForDataFields", qsDataFields);
        AddOptions(v, "OptionsForFilterConditions", qsFilterConditions);
        AddOptions(v, "OptionsForGroupingFields", qsGroupingFields);
        AddOptions(v, "OptionsForOrderingFields", qsOrderingFields);
        AddOptions(v, "OptionsForParameterEditors", qsParameterEditors);
        v.Event<TNotifyEvent>("OnMetaSqlChange", &V::OnMetaSqlChange, &V::SetOnMetaSqlChange)
            .Integer("ResizeHeight", &V::ResizeHeight, &V::SetResizeHeight, std::nullopt);
        AddColor(v, "Color", &V::Color, &V::SetColor, QPalette::Base);
        v.Boolean("AutoAdjustHeight", &V::AutoAdjustHeight, &V::SetAutoAdjustHeight, false)
            .Reference<QObject>("TargetDataset", &V::TargetDataset, &V::SetTargetDataset)
            .Boolean("AutoGrouping", &V::AutoGrouping, &V::SetAutoGrouping, true)
            .Boolean("AutoQueryOpen", &V::AutoQueryOpen, &V::SetAutoQueryOpen, true);
        AddColor(v, "EditorColor", &V::EditorColor, &V::SetEditorColor, QPalette::Base);
        v.Boolean("ShowQueryTitle", &V::ShowQueryTitle, &V::SetShowQueryTitle, true)
            .Boolean("EditQueryTitle", &V::EditQueryTitle, &V::SetEditQueryTitle, true)
            .Boolean("ParamEditorsReadOnly", &V::ParamEditorsReadOnly,
                     &V::SetParamEditorsReadOnly, false)
            .Boolean("ShowParamEditors", &V::ShowParamEditors, &V::SetShowParamEditors, true)
            .Reference<TatDatabase>("Database", &V::Database, &V::SetDatabase)
            .Enum("SQLSyntax", &V::SQLSyntax, &V::SetSQLSyntax, ts::enumnames::SQLSyntax(),
                  std::nullopt)
            .Nested("SyntaxConf", [](auto& o) -> auto& { return o.SyntaxConf(); },
                    SyntaxConfProperties(), [](const V& o) { return o.SQLSyntax() == ssCustom; })
            .Boolean("DisablePrettyText", &V::DisablePrettyText, &V::SetDisablePrettyText,
                     std::nullopt)
            .Boolean("QualifiedFieldAliases", &V::QualifiedFieldAliases,
                     &V::SetQualifiedFieldAliases, std::nullopt)
            .Add(
                "FieldAliasSeparator",
                [](const V& o) -> std::optional<ResourceValue> {
                    return ResourceValue::String(o.FieldAliasSeparator());
                },
                [](V& o, const ts::ResourceProperty& rp, ts::ReadContext&) {
                    o.SetFieldAliasSeparator(ts::ReadString(rp));
                })
            .Boolean("AutoUpdateFieldAliases", &V::AutoUpdateFieldAliases,
                     &V::SetAutoUpdateFieldAliases, std::nullopt);
        AddColor(v, "SelectionColor", &V::SelectionColor, &V::SetSelectionColor, std::nullopt);
        AddColor(v, "SelectionFontColor", &V::SelectionFontColor, &V::SetSelectionFontColor,
                 std::nullopt);
        v.Integer("ItemHeight", &V::ItemHeight, &V::SetItemHeight, std::nullopt);
        return v;
    }();
    return p;
}

void RegisterVisualQueryComponents() {
    RegisterMetaSQLComponents();
    RegisterDatabaseComponents();
    ts::ComponentClass internal;
    internal.className = QStringLiteral("TatInternalMetaSql");
    ts::RegisterComponent<TatInternalMetaSql, TatMetaSQL>(MetaSQLProperties(), internal);
    ts::ComponentClass vq;
    vq.className = QStringLiteral("TatVisualQuery");
    // A widget: its owner is its parent widget. Setters hold their effects until Loaded.
    vq.create = [](QObject* owner) -> QObject* {
        auto* parent = qobject_cast<QWidget*>(owner);
        if (owner && !parent)
            throw ts::Exception(QStringLiteral("A TatVisualQuery needs a widget as owner"),
                                QStringLiteral("EReadError"));
        auto* created = new TatVisualQuery(parent);
        created->SetLoading(true);
        return created;
    };
    vq.write = [](const QObject& o, std::vector<ts::ResourceProperty>& out) {
        VisualQueryProperties().WriteTo(static_cast<const TatVisualQuery&>(o), out);
    };
    vq.read = [](QObject& o, const ts::ResourceProperty& p, ts::ReadContext& ctx) {
        VisualQueryProperties().ReadFrom(static_cast<TatVisualQuery&>(o), p, ctx);
    };
    vq.children = [](const QObject& o) {
        const auto& query = static_cast<const TatVisualQuery&>(o);
        std::vector<const QObject*> models;
        for (const TatMetaSqlDef& def : query.MetaSqlDefs()) {
            const TatMetaSQL* model = def.ExistingMetaSql();
            if (model && model->parent() == &query && !model->objectName().isEmpty())
                models.push_back(model);
        }
        return models;
    };
    vq.loaded = [](QObject& o) { static_cast<TatVisualQuery&>(o).Loaded(); };
    ts::RegisterComponentClass(std::move(vq));
}
