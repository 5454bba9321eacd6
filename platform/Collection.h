#pragma once

#include "Persistent.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace ts {

class TCollectionBase;

// An item owned by a collection. It knows its collection and, through it, its index.
class TCollectionItem : public TPersistent {
public:
    explicit TCollectionItem(TCollectionBase* collection);
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    TCollectionBase* Collection() const { return collection_; }
    int Index() const; // -1 outside a collection
    void SetIndex(int index);

    // The name an editor shows for the item; the class name unless a subclass knows better.
    virtual QString DisplayName() const { return ClassName(); }

    // A number no other item of the process had or will have: it tells a live item from a
    // freed one that once stood at the same address.
    quint64 Serial() const { return serial_; }

private:
    friend class TCollectionBase;
    TCollectionBase* collection_;
    quint64 serial_;
};

// An ordered list of owned items. Subclasses may react before an item leaves (ItemLeaving).
class TCollectionBase : public TPersistent {
public:
    TCollectionBase() = default;
    TCollectionBase(const TCollectionBase&) = delete;
    TCollectionBase& operator=(const TCollectionBase&) = delete;
    ~TCollectionBase() override = default;

    int Count() const { return static_cast<int>(items_.size()); }
    TCollectionItem* BaseItem(int index) const;
    int IndexOf(const TCollectionItem* item) const;

    void Delete(int index);
    void Clear();
    void Move(int from, int to);

    // Replaces the items by copies of the source's, made by each new item's Assign. A source of
    // another collection class is refused before anything changes.
    void Assign(const TPersistent& source) override;

protected:
    TCollectionItem& Insert(std::unique_ptr<TCollectionItem> item);
    virtual std::unique_ptr<TCollectionItem> CreateItem() = 0;
    virtual void ItemLeaving(TCollectionItem&) {}

private:
    std::vector<std::unique_ptr<TCollectionItem>> items_;
};

// Typed access over a collection class Base whose items are all of class Item. Item is
// constructed from the collection it is created in.
template <class Item, class Base = TCollectionBase>
class TOwnedCollection : public Base {
public:
    using Base::Base;

    Item& Add() { return static_cast<Item&>(this->Insert(CreateItem())); }
    Item* Items(int index) const { return static_cast<Item*>(this->BaseItem(index)); }
    Item& operator[](int index) const { return *Items(index); }

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Item;
        using difference_type = std::ptrdiff_t;
        using pointer = Item*;
        using reference = Item&;

        Iterator() = default;
        Iterator(const TOwnedCollection* c, int i) : c_(c), i_(i) {}
        Item& operator*() const { return (*c_)[i_]; }
        Item* operator->() const { return c_->Items(i_); }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++i_;
            return before;
        }
        bool operator==(const Iterator& o) const { return c_ == o.c_ && i_ == o.i_; }

    private:
        const TOwnedCollection* c_ = nullptr;
        int i_ = 0;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, this->Count()}; }

protected:
    std::unique_ptr<TCollectionItem> CreateItem() override { return std::make_unique<Item>(this); }
};

} // namespace ts
