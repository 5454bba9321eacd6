#include "QueryHistory.h"

std::unique_ptr<TatMetaSqlDef> TQueryHistory::Snapshot(const TatMetaSqlDef& def) {
    auto copy = std::make_unique<TatMetaSqlDef>(nullptr);
    copy->Assign(def);
    return copy;
}

void TQueryHistory::Push(const TatMetaSqlDef& def, const QString& name,
                         std::unique_ptr<TatMetaSqlDef> before) {
    Stacks& stacks = stacks_[def.Serial()];
    stacks.redo.clear();
    stacks.undo.push_back({name, std::move(before)});
    if (stacks.undo.size() > kMaxSteps)
        stacks.undo.erase(stacks.undo.begin());
}

bool TQueryHistory::Swap(TatMetaSqlDef& def, std::vector<Step>& from, std::vector<Step>& to) {
    if (from.empty())
        return false;
    Step step = std::move(from.back());
    from.pop_back();
    std::unique_ptr<TatMetaSqlDef> current = Snapshot(def);
    def.Assign(*step.state);
    to.push_back({step.name, std::move(current)});
    return true;
}

bool TQueryHistory::Undo(TatMetaSqlDef& def) {
    Stacks& stacks = stacks_[def.Serial()];
    return Swap(def, stacks.undo, stacks.redo);
}

bool TQueryHistory::Redo(TatMetaSqlDef& def) {
    Stacks& stacks = stacks_[def.Serial()];
    return Swap(def, stacks.redo, stacks.undo);
}

const TQueryHistory::Stacks* TQueryHistory::Find(const TatMetaSqlDef& def) const {
    const auto it = stacks_.find(def.Serial());
    return it == stacks_.end() ? nullptr : &it->second;
}

QString TQueryHistory::UndoName(const TatMetaSqlDef& def) const {
    const Stacks* stacks = Find(def);
    return stacks && !stacks->undo.empty() ? stacks->undo.back().name : QString();
}

QString TQueryHistory::RedoName(const TatMetaSqlDef& def) const {
    const Stacks* stacks = Find(def);
    return stacks && !stacks->redo.empty() ? stacks->redo.back().name : QString();
}
