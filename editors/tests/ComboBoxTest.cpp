#include "QtPrinters.h"
#include "atQueryCombo.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(QuickSearchMatch, PicksTheItemByMode) {
    const struct {
        QStringList items;
        const char* typed;
        TQuickSearchMode mode;
        int index;
        int position;
    } cases[] = {
        {{"Berlin", "Bern"}, "ber", qsInitial, 0, 0},
        {{"Berlin", "Bern"}, "bern", qsInitial, 1, 0},
        {{"Berlin", "Bern"}, "erl", qsInitial, -1, -1},
        {{"Alabama", "Bahamas"}, "ham", qsFull, 1, 2},
        {{"Xam long", "Yxam", "Xam"}, "xam", qsFull, 2, 0},  // earliest, then shorter
        {{"Xab", "Xac"}, "x", qsFull, 0, 0},                  // then earlier
        {{"Berlin", "Bern"}, "BERN", qsNone, 1, 0},
        {{"Berlin", "Bern"}, "Ber", qsNone, -1, -1},
        {{"Berlin"}, "", qsInitial, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto match = ts::FindQuickSearchMatch(c.items, c.typed, c.mode);
        EXPECT_EQ(match.index, c.index);
        EXPECT_EQ(match.position, c.position);
    }
}

TEST(QuickSearchMatch, WholeNumbers) {
    for (const char* yes : {"42", "-7", "+3", "0"})
        EXPECT_TRUE(ts::IsWholeNumber(yes)) << yes;
    for (const char* no : {"", "4.2", "42a", " 42", "99999999999"})
        EXPECT_FALSE(ts::IsWholeNumber(no)) << no;
}

class ComboBox : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        combo = new TatComboBox(&window);
        other = new QLineEdit(&window);
        layout->addWidget(combo);
        layout->addWidget(other);
        combo->OnSetKeyValue = [this](QObject*) { ++keyChanges; };
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        combo->setFocus();
    }

    void Fill(const QStringList& items) {
        for (int i = 0; i < items.size(); ++i)
            combo->AddItem(items[i], i + 1);
        combo->setEditText(QString());
        keyChanges = 0;
    }

    QString Selected() const { return combo->lineEdit()->selectedText(); }

    QWidget window;
    TatComboBox* combo = nullptr;
    QLineEdit* other = nullptr;
    int keyChanges = 0;
};

TEST_F(ComboBox, StartsEmptyWithItsDefaults) {
    EXPECT_TRUE(combo->KeyValue().isNull());
    EXPECT_EQ(combo->QuickSearchMode(), qsInitial);
    EXPECT_EQ(combo->QuickSearchDelay(), 0);
    EXPECT_FALSE(combo->KeyValueSearch());
    EXPECT_FALSE(combo->Autosize());
    EXPECT_TRUE(combo->isEditable());
}

TEST_F(ComboBox, InitialSearchCompletesTheFirstItemAndSelectsTheRest) {
    Fill({"Berlin", "Bern"});
    QTest::keyClicks(combo, "Ber");
    EXPECT_EQ(combo->currentText(), "Berlin");
    EXPECT_EQ(Selected(), "lin");
    EXPECT_EQ(combo->KeyValue(), QVariant(1));
}

TEST_F(ComboBox, KeyChordsSelectWithoutSearching) {
    Fill({"Berlin", "Bern"});
    QTest::keyClicks(combo, "Bern");
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Selected(), "Bern") << "Ctrl+A, released together";

    combo->lineEdit()->deselect();
    QTest::keyPress(combo, Qt::Key_Control);
    QTest::keyPress(combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyRelease(combo, Qt::Key_Control);
    QTest::keyRelease(combo, Qt::Key_A);
    EXPECT_EQ(Selected(), "Bern") << "Ctrl released before A";
    EXPECT_EQ(combo->currentText(), "Bern");
}

TEST_F(ComboBox, FullSearchAfterTheDelayFindsTheEarliestOccurrence) {
    Fill({"Alabama", "Bahamas"});
    int loads = 0;
    combo->OnLoadItems = [&](QObject*) { ++loads; };
    combo->SetQuickSearchMode(qsFull);
    combo->SetQuickSearchDelay(30);
    QTest::keyClicks(combo, "ham");
    EXPECT_TRUE(combo->SearchPending());
    EXPECT_EQ(combo->currentText(), "ham");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !combo->SearchPending(); }));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(combo->currentText(), "Bahamas");
    EXPECT_EQ(Selected(), "as");
    EXPECT_EQ(combo->KeyValue(), QVariant(2));
}

TEST_F(ComboBox, ReadingKeyValueRunsThePendingSearchAtOnce) {
    Fill({"Berlin", "Bern"});
    combo->SetQuickSearchDelay(10000);
    QTest::keyClicks(combo, "bern");
    ASSERT_TRUE(combo->SearchPending());
    EXPECT_EQ(combo->KeyValue(), QVariant(2));
    EXPECT_FALSE(combo->SearchPending());
    EXPECT_EQ(combo->currentText(), "Bern");
}

TEST_F(ComboBox, NoneModeTakesOnlyAnEqualItem) {
    Fill({"Berlin", "Bern"});
    combo->SetQuickSearchMode(qsNone);
    QTest::keyClicks(combo, "ber");
    EXPECT_EQ(combo->currentText(), "ber");
    EXPECT_TRUE(combo->KeyValue().isNull());
    QTest::keyClick(combo, Qt::Key_N);
    EXPECT_EQ(combo->currentText(), "Bern");
    EXPECT_EQ(Selected(), "");
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 4);
    EXPECT_EQ(combo->KeyValue(), QVariant(2));
}

TEST_F(ComboBox, TypedNumberBecomesTheKeyOnLeaving) {
    Fill({"Berlin"});
    combo->SetKeyValueSearch(true);
    int askedKey = 0;
    QString askedText;
    combo->OnKeyValueNotFound = [&](TatComboBox*, int key, QString& text) {
        askedKey = key;
        askedText = text;
        text = "The answer";
    };
    QTest::keyClicks(combo, "42");
    EXPECT_TRUE(combo->KeyValue().isNull());
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(combo->KeyValue(), QVariant(42));
    EXPECT_EQ(askedKey, 42);
    EXPECT_EQ(askedText, "42");
    EXPECT_EQ(combo->currentText(), "The answer");
    EXPECT_EQ(keyChanges, 1);
}

TEST_F(ComboBox, OpeningTheListIsNoLeaving) {
    Fill({"Berlin"});
    combo->SetKeyValueSearch(true);
    QTest::keyClicks(combo, "42");
    combo->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([this] { return combo->view()->isVisible(); }));
    EXPECT_TRUE(combo->KeyValue().isNull());
    EXPECT_EQ(combo->currentText(), "42");
    combo->hidePopup();
}

TEST_F(ComboBox, SettingNullClearsTheKeyButKeepsTheText) {
    Fill({"Berlin", "Bern"});
    combo->setCurrentIndex(1);
    EXPECT_EQ(combo->KeyValue(), QVariant(2));
    combo->SetKeyValue(QVariant());
    EXPECT_TRUE(combo->KeyValue().isNull());
    EXPECT_EQ(combo->currentText(), "Bern");
    EXPECT_EQ(keyChanges, 2);
    combo->SetKeyValue(QVariant());
    EXPECT_EQ(keyChanges, 2);
}

TEST_F(ComboBox, LoadItemsRestoresTextCaretAndSelection) {
    Fill({"Berlin", "Bern"});
    combo->OnLoadItems = [this](QObject*) {
        combo->clear();
        combo->AddItem("Bonn", 7);
        combo->AddItem("Bern", 2);
    };
    combo->setEditText("Berl");
    combo->lineEdit()->setSelection(1, 2);
    combo->LoadItems();
    EXPECT_EQ(combo->currentText(), "Berl");
    EXPECT_EQ(combo->lineEdit()->selectionStart(), 1);
    EXPECT_EQ(Selected(), "er");
    EXPECT_EQ(combo->count(), 2);

    combo->setCurrentIndex(1);
    combo->OnLoadItems = [this](QObject*) {
        combo->clear();
        combo->AddItem("Bonn", 7);
        combo->AddItem("Bern", 2);
    };
    combo->LoadItems();
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(combo->KeyValue(), QVariant(2));
}

TEST_F(ComboBox, RefillingTheItemsRaisesNoKeyChangeOnTheWay) {
    const struct {
        const char* name;
        std::function<void()> pick;
        QVariant key;
    } cases[] = {
        {"an item stays selected", [this] { combo->setCurrentIndex(1); }, QVariant(2)},
        {"typed text stays unmatched", [this] { combo->setEditText("Berl"); }, QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        combo->clear();
        Fill({"Berlin", "Bern"});
        combo->OnLoadItems = [this](QObject*) {
            combo->clear();
            combo->AddItem("Berlin", 1);
            combo->AddItem("Bern", 2);
        };
        c.pick();
        keyChanges = 0;
        combo->LoadItems();
        EXPECT_EQ(keyChanges, 0);
        EXPECT_EQ(combo->KeyValue().isNull(), c.key.isNull());
        EXPECT_EQ(combo->KeyValue().toInt(), c.key.toInt());
        combo->OnLoadItems = nullptr;
    }
}

TEST_F(ComboBox, QuickSearchCompletesWordsOfAnyScript) {
    Fill({"Берлин", "Берн"});
    for (const QChar letter : QStringLiteral("Бер"))
        QTest::sendKeyEvent(QTest::Click, combo, Qt::Key(letter.toUpper().unicode()),
                            QString(letter), Qt::NoModifier);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Берлин"));
    EXPECT_EQ(Selected(), QStringLiteral("лин"));
}

TEST_F(ComboBox, ItemChangesNotifyAndResizeUnlessSuspended) {
    int changes = 0;
    combo->OnChangeItems = [&](QObject*) { ++changes; };
    combo->AddItem("a", 1);
    EXPECT_EQ(changes, 1);
    combo->SuspendRedraw();
    combo->AddItem("a much longer item text", 2);
    combo->removeItem(0);
    EXPECT_EQ(changes, 1);
    combo->ResumeRedraw();
    EXPECT_EQ(changes, 2);
    combo->SetAutosize(true);
    EXPECT_EQ(combo->width(),
              combo->fontMetrics().horizontalAdvance("a much longer item text") + 4);
    EXPECT_EQ(changes, 2);
}

} // namespace
