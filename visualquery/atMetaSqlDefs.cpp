#include "atMetaSqlDefs.h"

#include "TextCompare.h"
#include "atVisualQuery.h"

QString NewVisualQueryTitle() { return QStringLiteral("(New visual query)"); }

TatMetaSqlDef::TatMetaSqlDef(ts::TCollectionBase* collection)
    : TCollectionItem(collection), title_(NewVisualQueryTitle()),
      paramDefs_(std::make_unique<TatParamDefs>(this)) {
    // Definitions made while loading get their model from the resource.
    if (TatVisualQuery* vq = VisualQuery(); vq && !vq->Loading())
        metaSql_ = vq->CreateDefinitionModel();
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

TatVisualQuery* TatMetaSqlDef::VisualQuery() const {
    const auto* defs = static_cast<const TatMetaSqlDefs*>(Collection());
    return defs ? defs->VisualQuery() : nullptr;
}

TatMetaSQL* TatMetaSqlDef::MetaSql() {
    if (!metaSql_) {
        if (TatVisualQuery* vq = VisualQuery())
            metaSql_ = vq->CreateDefinitionModel();
        else
            metaSql_ = new TatInternalMetaSql;
    }
    return metaSql_;
}

void TatMetaSqlDef::SetMetaSql(TatMetaSQL* model) {
    const TatVisualQuery* vq = VisualQuery();
    if (!metaSql_ && vq && vq->Loading()) {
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
    const TatVisualQuery* vq = VisualQuery();
    if (!vq || !vq->Loading())
        ResolveMetaSQLName();
}

void TatMetaSqlDef::ResolveMetaSQLName() {
    if (pendingName_.isNull())
        return;
    const QString name = std::exchange(pendingName_, QString());
    TatVisualQuery* vq = VisualQuery();
    if (name == QLatin1String("empty") || !vq) {
        metaSql_ = nullptr;
        return;
    }
    metaSql_ = vq->findChild<TatMetaSQL*>(name, Qt::FindDirectChildrenOnly);
}

TatMetaSqlDef* TatMetaSqlDefs::FindByTitle(const QString& title) const {
    for (TatMetaSqlDef& def : *this) {
        if (ts::SameText(def.Title(), title))
            return &def;
    }
    return nullptr;
}

void TatMetaSqlDefs::ItemLeaving(ts::TCollectionItem& item) {
    if (owner_ && owner_->current_ == &item)
        owner_->current_ = nullptr;
}
