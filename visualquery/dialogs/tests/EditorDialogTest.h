#pragma once

#include "ScriptedInteraction.h"
#include "atDatabase.h"
#include "atVisualQuery.h"
#include "fCustomEditor.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// A visual query over a small schema (Customers, Orders, "Order Details") with one query
// definition, and the means to run the builder's dialogs on it as a user would: shown through
// the scripted interaction, filled with real key and mouse events, confirmed with the mouse.
class EditorDialogTest : public ::testing::Test {
protected:
    EditorDialogTest();

    TatMetaSQL& Query() { return *def_->MetaSql(); }
    TatMetaSqlDef* Definition() { return def_; }
    TatVisualQuery& VisualQuery() { return vq_; }

    // Runs a dialog of class T through ExecuteEditor at (left, top). `drive` acts on the shown
    // dialog; a dialog still open afterwards is cancelled with its Cancel button.
    template <class T>
    ts::TPersistent* Run(const std::function<void(T&)>& drive, ts::TPersistent* object = nullptr,
                         QPoint at = {40, 40}) {
        Drive<T>(drive);
        return ExecuteEditor<T>(at.x(), at.y(), object, def_, &vq_);
    }
    // The same with a dialog the test prepared.
    template <class T>
    ts::TPersistent* Run(T& dialog, const std::function<void(T&)>& drive,
                         ts::TPersistent* object = nullptr) {
        Drive<T>(drive);
        return ExecuteEditor(dialog, 40, 40, object, def_, &vq_);
    }

public:
    static void Show(QDialog& dialog);
    // Clicks into a box and types over its text; an editable combo box takes the keys in its own
    // text.
    static void Type(QWidget* box, const QString& text);
    // Moves a combo box to the entry with the given text with the arrow keys.
    static void Choose(QComboBox* combo, const QString& text);
    static void ClickOk(TfmCustomEditor& dialog);
    // The widget with the keyboard focus, seen as the dialog's control it belongs to.
    static QWidget* FocusedControl();

protected:
    // Clicks OK and expects the dialog to refuse with `message`, open, with the focus on
    // `control`, and the model as it was.
    void ExpectRefused(TfmCustomEditor& dialog, const QString& message, QWidget* control);
    QString ModelText();
    QStringList Errors() const { return script_.Texts(ts::ScriptedInteraction::Shown::Error); }

    // Drives a dialog of class N that the dialog under test opens; it is cancelled when still
    // open afterwards. Without one, such dialogs are cancelled.
    template <class N> void OnNestedDialog(const std::function<void(N&)>& drive) {
        nested_ = [drive](QDialog& shown) {
            Show(shown);
            drive(dynamic_cast<N&>(shown));
            if (shown.isVisible())
                QTest::mouseClick(dynamic_cast<N&>(shown).btCancel(), Qt::LeftButton);
            return shown.result();
        };
    }

private:
    template <class T> void Drive(const std::function<void(T&)>& drive) {
        script_.dialogHandler = [this, drive](QDialog& shown) {
            if (!dynamic_cast<T*>(&shown))
                return nested_ ? nested_(shown) : int(QDialog::Rejected);
            Show(shown);
            drive(dynamic_cast<T&>(shown));
            if (shown.isVisible())
                QTest::mouseClick(dynamic_cast<T&>(shown).btCancel(), Qt::LeftButton);
            return shown.result();
        };
    }

    ts::ScriptedInteraction script_;
    std::function<int(QDialog&)> nested_;
    TatDatabase database_;
    TatVisualQuery vq_;
    TatMetaSqlDef* def_;
};
