#pragma once

#include "Collection.h"
#include "atMetaSQL.h"
#include "atParamDefs.h"

#include <QPointer>
#include <memory>

class TatMetaSqlDef;

// The query model of a visual query's definition: stored as a child object of the visual query.
class TatInternalMetaSql : public TatMetaSQL {
    Q_OBJECT
public:
    explicit TatInternalMetaSql(QObject* owner = nullptr) : TatMetaSQL(owner) {}
    QString ClassName() const override { return QStringLiteral("TatInternalMetaSql"); }
    // Moves the model to another owner.
    void SetParentComponent(QObject* owner) { setParent(owner); }
};

// What the definitions need from the builder that holds them.
class TatDefinitionsHost {
public:
    // A new model for a definition, named and configured as the builder's own.
    virtual TatInternalMetaSql* CreateDefinitionModel() = 0;
    // A list-query model of a parameter editor: never stored as a child.
    virtual TatInternalMetaSql* CreateListQueryModel() = 0;
    // While the builder reads its form resource, models come from the resource.
    virtual bool Loading() const = 0;
    // The builder's stored model of that component name; none without one.
    virtual TatMetaSQL* FindStoredModel(const QString& name) const = 0;
    // A definition leaves the builder's collection.
    virtual void DefinitionLeaving(const TatMetaSqlDef& def) = 0;

protected:
    ~TatDefinitionsHost() = default;
};

// One named query of a visual query, with its own model and parameter editors.
class TatMetaSqlDef : public ts::TCollectionItem {
public:
    explicit TatMetaSqlDef(ts::TCollectionBase* collection);
    ~TatMetaSqlDef() override;
    QString ClassName() const override { return QStringLiteral("TatMetaSqlDef"); }
    QString DisplayName() const override { return title_; }
    // Title, parameter editors and a copy of the query.
    void Assign(const ts::TPersistent& source) override;

    const QString& Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // The model, created on first use.
    TatMetaSQL* MetaSql();
    TatMetaSQL* ExistingMetaSql() const { return metaSql_; }
    // Copies `model` into this definition's model; while the visual query loads and there is no
    // model yet, adopts the component itself (the older stored form names it by reference).
    void SetMetaSql(TatMetaSQL* model);

    // The model's component name, or "empty" without a model.
    QString MetaSQLName() const;
    // Resolved at once, or by the visual query's Loaded while it loads.
    void SetMetaSQLName(const QString& name);
    void ResolveMetaSQLName();

    TatParamDefs& ParamDefs() const { return *paramDefs_; }
    void SetParamDefs(const TatParamDefs& defs) { paramDefs_->Assign(defs); }

    TatDefinitionsHost* Host() const;

private:
    QString title_;
    QPointer<TatMetaSQL> metaSql_;
    QString pendingName_;
    std::unique_ptr<TatParamDefs> paramDefs_;
};

class TatMetaSqlDefs : public ts::TOwnedCollection<TatMetaSqlDef> {
public:
    explicit TatMetaSqlDefs(TatDefinitionsHost* host = nullptr) : host_(host) {}
    ~TatMetaSqlDefs() override { Clear(); }
    QString ClassName() const override { return QStringLiteral("TatMetaSqlDefs"); }
    TatDefinitionsHost* Host() const { return host_; }
    // The first definition titled `title`, ignoring case.
    TatMetaSqlDef* FindByTitle(const QString& title) const;

protected:
    void ItemLeaving(ts::TCollectionItem& item) override;

private:
    TatDefinitionsHost* host_;
};

// The resource text of a new definition's title.
QString NewVisualQueryTitle();
