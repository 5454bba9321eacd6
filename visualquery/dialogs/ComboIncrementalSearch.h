#pragma once

#include <QStringList>

#include <optional>

// What an editable combo box looks like to the incremental search: its items, the chosen item
// (-1 for none), its text and the selected part of the text (the caret when the length is 0).
struct ComboSearchState {
    QStringList items;
    int chosen = -1;
    QString text;
    int selStart = 0;
    int selLength = 0;
};

// The item a keystroke selects and the part of its text selected afterwards.
struct ComboSearchStep {
    int item = -1;
    int selStart = 0;
    int selLength = 0;
};

// Incremental search over a combo box's items for a typed character or Backspace (QChar 8).
// A character completes the text to the first item that begins with it when the caret is at the
// end, selecting the completed remainder; otherwise, like Backspace, it selects an item equal to
// the new text. Nothing when the key is left to the box.
std::optional<ComboSearchStep> ComboIncrementalSearch(const ComboSearchState& state, QChar key);
