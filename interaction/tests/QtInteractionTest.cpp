#include "QtInteraction.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ts;

namespace {

// Answers the confirmation box as it opens with the button of `answer`, noting its buttons.
class BoxAnswer {
public:
    explicit BoxAnswer(QMessageBox::StandardButton answer) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            timer_.stop();
            buttons = box->standardButtons();
            QTest::mouseClick(box->button(answer), Qt::LeftButton);
        });
        timer_.start();
    }
    QMessageBox::StandardButtons buttons;

private:
    QTimer timer_;
};

} // namespace

TEST(QtInteraction, ConfirmationsShowYesWithNoOrCancel) {
    QtInteraction interaction;
    const struct {
        Interaction::ConfirmButtons buttons;
        QMessageBox::StandardButton click;
        QMessageBox::StandardButtons shown;
        bool result;
    } cases[] = {
        {Interaction::ConfirmButtons::YesNo, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No,
         true},
        {Interaction::ConfirmButtons::YesNo, QMessageBox::No, QMessageBox::Yes | QMessageBox::No,
         false},
        {Interaction::ConfirmButtons::YesCancel, QMessageBox::Yes,
         QMessageBox::Yes | QMessageBox::Cancel, true},
        {Interaction::ConfirmButtons::YesCancel, QMessageBox::Cancel,
         QMessageBox::Yes | QMessageBox::Cancel, false},
    };
    for (const auto& c : cases) {
        BoxAnswer answer(c.click);
        EXPECT_EQ(interaction.Confirm("Confirm?", c.buttons), c.result);
        EXPECT_EQ(answer.buttons, c.shown);
    }
}

TEST(QtInteraction, ConfirmOrCancelTellsTheThreeAnswersApart) {
    QtInteraction interaction;
    const struct {
        QMessageBox::StandardButton click;
        std::optional<bool> result;
    } cases[] = {
        {QMessageBox::Yes, true},
        {QMessageBox::No, false},
        {QMessageBox::Cancel, std::nullopt},
    };
    for (const auto& c : cases) {
        BoxAnswer answer(c.click);
        EXPECT_EQ(interaction.ConfirmOrCancel("Save?"), c.result);
        EXPECT_EQ(answer.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
}

// With no window active, an error box still centres on the program's window.
TEST(QtInteraction, ABoxCentresOnTheWindowWhenNoneIsActive) {
    QWidget window;
    window.setGeometry(300, 200, 640, 480);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QRect shown;
    QWidget* parent = nullptr;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        shown = box->frameGeometry();
        parent = box->parentWidget();
        box->accept();
    });
    QtInteraction().ShowError("Something failed.");
    EXPECT_EQ(parent, &window);
    EXPECT_TRUE(window.frameGeometry().contains(shown.center(), true)) << shown.x() << "," << shown.y();
}
