#include "Collection.h"
#include "Exception.h"

#include <gtest/gtest.h>

using namespace ts;

namespace {

class Item : public TCollectionItem {
public:
    explicit Item(TCollectionBase* c) : TCollectionItem(c), createdAt(c ? c->Count() : -1) {}
    QString ClassName() const override { return QStringLiteral("TItem"); }
    void Assign(const TPersistent& source) override {
        const auto* other = dynamic_cast<const Item*>(&source);
        if (!other)
            RefuseAssign(source);
        value = other->value;
    }
    int createdAt;
    int value = 0;
};

class TestItems : public TOwnedCollection<Item> {
public:
    QString ClassName() const override { return QStringLiteral("TItems"); }
    std::vector<int> leaving;

protected:
    void ItemLeaving(TCollectionItem& item) override {
        leaving.push_back(static_cast<Item&>(item).value);
    }
};

class OtherItems : public TOwnedCollection<Item> {
public:
    QString ClassName() const override { return QStringLiteral("TOtherItems"); }
};

std::vector<int> Values(const TestItems& c) {
    std::vector<int> v;
    for (const Item& i : c)
        v.push_back(i.value);
    return v;
}


} // namespace

TEST(Collection, ItemsKnowTheirCollectionAndIndex) {
    TestItems c;
    for (int v : {10, 20, 30})
        c.Add().value = v;
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c[1].Collection(), &c);
    EXPECT_EQ(c[2].Index(), 2);
    EXPECT_EQ(c[2].createdAt, 2) << "an item sees its index while it is created";

    c.Move(0, 2);
    EXPECT_EQ(Values(c), (std::vector<int>{20, 30, 10}));
    c[2].SetIndex(0);
    EXPECT_EQ(Values(c), (std::vector<int>{10, 20, 30}));

    c.Delete(1);
    EXPECT_EQ(Values(c), (std::vector<int>{10, 30}));
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.leaving, (std::vector<int>{20, 30, 10})) << "the hook runs for every leaving item";
    EXPECT_EQ(c.Items(0), nullptr);
}

TEST(Collection, AssignCopiesItemsAndRefusesOtherClasses) {
    TestItems source, target;
    source.Add().value = 1;
    source.Add().value = 2;
    target.Add().value = 9;
    target.Assign(source);
    EXPECT_EQ(Values(target), (std::vector<int>{1, 2}));

    OtherItems other;
    try {
        target.Assign(other);
        FAIL() << "assignment from another class must fail";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TOtherItems to a TItems");
    }
    EXPECT_EQ(Values(target), (std::vector<int>{1, 2})) << "a refused copy changes nothing";
}
