#pragma once

#include "atMetaSqlDefs.h"

#include <unordered_map>
#include <QString>
#include <memory>
#include <vector>

// The undo and redo steps of a builder's definitions, each definition with its own: a step keeps
// the state of the whole definition on the other side of one user action.
class TQueryHistory {
public:
    static constexpr int kMaxSteps = 200;

    // Records the user action `name` on `def`, `before` being its state before the action;
    // forgets the steps that were undone.
    void Push(const TatMetaSqlDef& def, const QString& name, std::unique_ptr<TatMetaSqlDef> before);
    // Takes `def` back to the state before its last action; false when there is none.
    bool Undo(TatMetaSqlDef& def);
    bool Redo(TatMetaSqlDef& def);
    // The names of the actions Undo and Redo would take back or do again; empty for none.
    QString UndoName(const TatMetaSqlDef& def) const;
    QString RedoName(const TatMetaSqlDef& def) const;
    void Clear() { stacks_.clear(); }

    static std::unique_ptr<TatMetaSqlDef> Snapshot(const TatMetaSqlDef& def);

private:
    struct Step {
        QString name;
        std::unique_ptr<TatMetaSqlDef> state;
    };
    struct Stacks {
        std::vector<Step> undo;
        std::vector<Step> redo;
    };
    // Moves the last step of `from` onto `to`, swapping its state with `def`'s.
    static bool Swap(TatMetaSqlDef& def, std::vector<Step>& from, std::vector<Step>& to);
    const Stacks* Find(const TatMetaSqlDef& def) const;

    std::unordered_map<quint64, Stacks> stacks_;
};
