#include "Collection.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>

namespace ts {

namespace {
std::atomic<quint64> lastSerial{0};
}

TCollectionItem::TCollectionItem(TCollectionBase* collection)
    : collection_(collection), serial_(++lastSerial) {}

int TCollectionItem::Index() const { return collection_ ? collection_->IndexOf(this) : -1; }

void TCollectionItem::SetIndex(int index) {
    if (collection_)
        collection_->Move(Index(), index);
}

TCollectionItem* TCollectionBase::BaseItem(int index) const {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

int TCollectionBase::IndexOf(const TCollectionItem* item) const {
    const auto it = std::find_if(items_.begin(), items_.end(),
                                 [item](const auto& p) { return p.get() == item; });
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

TCollectionItem& TCollectionBase::Insert(std::unique_ptr<TCollectionItem> item) {
    item->collection_ = this;
    items_.push_back(std::move(item));
    return *items_.back();
}

void TCollectionBase::Delete(int index) {
    TCollectionItem* item = BaseItem(index);
    if (!item)
        return;
    ItemLeaving(*item);
    // The hook may itself have changed the list, so find the item again.
    const int at = IndexOf(item);
    if (at >= 0)
        items_.erase(items_.begin() + at);
}

void TCollectionBase::Clear() {
    while (Count() > 0)
        Delete(Count() - 1);
}

void TCollectionBase::Move(int from, int to) {
    if (from < 0 || from >= Count() || from == to)
        return;
    to = std::clamp(to, 0, Count() - 1);
    auto item = std::move(items_[static_cast<size_t>(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(item));
}

void TCollectionBase::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TCollectionBase*>(&source);
    if (!other || typeid(*other) != typeid(*this))
        RefuseAssign(source);
    Clear();
    for (int i = 0; i < other->Count(); ++i)
        Insert(CreateItem()).Assign(*other->BaseItem(i));
}

} // namespace ts
