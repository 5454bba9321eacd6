#include "QueryHandle.h"

#include "ClauseOptions.h"
#include "atMetaSqlDefs.h"

#include <functional>

namespace {

ts::TCollectionBase* SectionCollection(TatMetaSqlDef& def, int section) {
    TatMetaSQL& model = *def.MetaSql();
    switch (section) {
    case qsSourceTables:
        return &model.SQLTables();
    case qsDataFields:
        return &model.SQLFields();
    case qsFilterConditions:
        return &model.Conditions();
    case qsGroupingFields:
        return &model.GroupFields();
    case qsOrderingFields:
        return &model.OrderFields();
    case qsParameterEditors:
        return &def.ParamDefs();
    default:
        return nullptr;
    }
}

// Visits every item of the definition's collections and of the items' own collections; stops
// when `visit` says so.
class ItemWalk {
public:
    explicit ItemWalk(const std::function<bool(ts::TCollectionItem&)>& visit) : visit_(visit) {}

    bool Definition(TatMetaSqlDef& def) {
        if (visit_(def))
            return true;
        TatMetaSQL& model = *def.MetaSql();
        return Collection(model.SQLTables()) || Collection(model.SQLFields()) ||
               Collection(model.TableJoins()) || Collection(model.Conditions()) ||
               Collection(model.GroupFields()) || Collection(model.OrderFields()) ||
               Collection(def.ParamDefs());
    }

private:
    bool Collection(const ts::TCollectionBase& items) {
        for (int i = 0; i < items.Count(); ++i) {
            if (Item(*items.BaseItem(i)))
                return true;
        }
        return false;
    }

    bool Item(ts::TCollectionItem& item) {
        if (visit_(item))
            return true;
        if (const auto* join = dynamic_cast<const TatSQLJoin*>(&item))
            return Collection(join->JoinConditions());
        if (const auto* condition = dynamic_cast<const TatSQLCondition*>(&item))
            return Collection(condition->SubConditions());
        if (const auto* param = dynamic_cast<const TatParamDef*>(&item))
            return Collection(param->ListItems());
        if (const auto* listItem = dynamic_cast<const TatParamListItem*>(&item))
            return Collection(listItem->ParamValues());
        return false;
    }

    const std::function<bool(ts::TCollectionItem&)>& visit_;
};

} // namespace

TQueryHandle HandleIn(TatMetaSqlDef& def, const ts::TPersistent* object) {
    if (!object)
        return {};
    for (int section = 0; section < kQuerySectionCount; ++section) {
        if (SectionCollection(def, section) == object)
            return {def.Serial(), section};
    }
    if (const auto* item = dynamic_cast<const ts::TCollectionItem*>(object))
        return {item->Serial(), -1};
    return {};
}

ts::TPersistent* ResolveIn(TatMetaSqlDef& def, const TQueryHandle& handle) {
    if (handle.IsNull() || handle == TQueryHandle::NewEntry())
        return nullptr;
    if (handle.section >= 0)
        return handle.serial == def.Serial() ? SectionCollection(def, handle.section) : nullptr;
    ts::TCollectionItem* found = nullptr;
    ItemWalk([&](ts::TCollectionItem& item) {
        if (item.Serial() != handle.serial)
            return false;
        found = &item;
        return true;
    }).Definition(def);
    return found;
}
