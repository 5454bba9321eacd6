#include "atMetaSqlDefs.h"

#include "TextCompare.h"

QString NewVisualQueryTitle() { return QStringLiteral("(New visual query)"); }

TatMetaSqlDef::TatMetaSqlDef(ts::TCollectionBase* collection)
    : TCollectionItem(collection), title_(NewVisualQueryTitle()),
      paramDefs_(std::make_unique<TatParamDefs>(this)) {
    // Definitions made while loading get their model from the resource.
    if (TatDefinitionsHost* host = Host(); host && !host->Loading())
        metaSql_ = host->CreateDefinitionModel();
}

TatMetaSqlDef::~TatMetaSqlDef() {
    paramDefs_->Clear();
    delete metaSql_.data();
}

void TatMetaSqlDef::Assign(const ts::TPersistent& source) {
    const auto& other = AssignSource<TatMetaSqlDef>(source);
    title_ = other.title_;
    paramDefs_->Assign(*other.paramDefs_);
    if (other.metaSql_)
        MetaSql()->Assign(*other.metaSql_);
    else if (metaSql_)
        metaSql_->Assign(TatMetaSQL());
}

TatDefinitionsHost* TatMetaSqlDef::Host() const {
    const auto* defs = static_cast<const TatMetaSqlDefs*>(Collection());
    return defs ? defs->Host() : nullptr;
}

TatMetaSQL* TatMetaSqlDef::MetaSql() {
    if (!metaSql_) {
        if (TatDefinitionsHost* host = Host())
            metaSql_ = host->CreateDefinitionModel();
        else
            metaSql_ = new TatInternalMetaSql;
    }
    return metaSql_;
}

void TatMetaSqlDef::SetMetaSql(TatMetaSQL* model) {
    const TatDefinitionsHost* host = Host();
    if (!metaSql_ && host && host->Loading()) {
        metaSql_ = model;
        return;
    }
    if (model)
        MetaSql()->Assign(*model);
}

QString TatMetaSqlDef::MetaSQLName() const {
    return metaSql_ ? metaSql_->objectName() : QStringLiteral("empty");
}

void TatMetaSqlDef::SetMetaSQLName(const QString& name) {
    pendingName_ = name;
    const TatDefinitionsHost* host = Host();
    if (!host || !host->Loading())
        ResolveMetaSQLName();
}

void TatMetaSqlDef::ResolveMetaSQLName() {
    if (pendingName_.isNull())
        return;
    const QString name = std::exchange(pendingName_, QString());
    TatDefinitionsHost* host = Host();
    if (name == QLatin1String("empty") || !host) {
        metaSql_ = nullptr;
        return;
    }
    metaSql_ = host->FindStoredModel(name);
}

TatMetaSqlDef* TatMetaSqlDefs::FindByTitle(const QString& title) const {
    for (TatMetaSqlDef& def : *this) {
        if (ts::SameText(def.Title(), title))
            return &def;
    }
    return nullptr;
}

void TatMetaSqlDefs::ItemLeaving(ts::TCollectionItem& item) {
    if (host_)
        host_->DefinitionLeaving(static_cast<const TatMetaSqlDef&>(item));
}
