#pragma once

#include <QtGlobal>

class TatMetaSqlDef;
namespace ts {
class TPersistent;
}

// What a tree row, a menu entry or a dialog refers to, without a pointer: an item by its serial,
// or one section's collection of the definition with that serial. A handle whose item is gone
// resolves to none.
struct TQueryHandle {
    quint64 serial = 0;
    int section = -1; // a TQuerySection: that collection of the definition `serial`

    bool IsNull() const { return serial == 0; }
    friend bool operator==(const TQueryHandle&, const TQueryHandle&) = default;

    // The "(new ...)" entries of the tree: no item yet.
    static TQueryHandle NewEntry() { return {~quint64(0), -1}; }
};

// The handle of `object` within `def` (an item of it, its sections' collections, the definition
// itself); a null handle for anything else.
TQueryHandle HandleIn(TatMetaSqlDef& def, const ts::TPersistent* object);

// The live object of `def` that `handle` names; none when it is gone or not of `def`.
ts::TPersistent* ResolveIn(TatMetaSqlDef& def, const TQueryHandle& handle);
