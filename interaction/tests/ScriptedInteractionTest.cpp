#include "ScriptedInteraction.h"

#include <gtest/gtest.h>

using namespace ts;

TEST(ScriptedInteraction, InstallsItselfAndAnswersInOrder) {
    ScriptedInteraction script;
    ASSERT_EQ(&DefaultInteraction(), &script);
    script.fileAnswers = {QString("/tmp/a.mdb"), std::nullopt};
    script.confirmAnswers = {true};

    EXPECT_EQ(DefaultInteraction().OpenFileName("Open", {}, {}), QString("/tmp/a.mdb"));
    EXPECT_EQ(DefaultInteraction().OpenFileName("Open", {}, {}), std::nullopt);
    EXPECT_EQ(DefaultInteraction().OpenFileName("Open", {}, {}), std::nullopt);
    EXPECT_TRUE(DefaultInteraction().Confirm("Delete?"));
    EXPECT_FALSE(DefaultInteraction().Confirm("Again?"));
    script.confirmOrCancelAnswers = {false};
    EXPECT_EQ(DefaultInteraction().ConfirmOrCancel("Save?"), false);
    EXPECT_EQ(DefaultInteraction().ConfirmOrCancel("Save?"), std::nullopt);
    DefaultInteraction().ShowError("boom");
    EXPECT_EQ(script.Texts(ScriptedInteraction::Shown::Error), QStringList{"boom"});
}

TEST(ScriptedInteraction, DialogsRunThroughTheHandler) {
    ScriptedInteraction script;
    QDialog dialog;
    dialog.setWindowTitle("Tables");
    EXPECT_EQ(DefaultInteraction().ExecDialog(dialog), QDialog::Rejected);
    script.dialogHandler = [](QDialog& d) { return d.windowTitle() == "Tables" ? 1 : 0; };
    EXPECT_EQ(DefaultInteraction().ExecDialog(dialog), QDialog::Accepted);
}

TEST(ScriptedInteraction, RestoresThePreviousDefault) {
    Interaction* before = &DefaultInteraction();
    {
        ScriptedInteraction script;
        EXPECT_NE(&DefaultInteraction(), before);
    }
    EXPECT_EQ(&DefaultInteraction(), before);
}
