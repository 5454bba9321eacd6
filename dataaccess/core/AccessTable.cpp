#include "core/AccessTable.h"

namespace ts {

bool KnownColumnType(int type) {
    return (type >= acBoolean && type <= acMemo) || type == acGuid || type == acNumeric ||
           (type >= acComplex && type <= acExtendedDate);
}

} // namespace ts
