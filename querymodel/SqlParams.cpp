#include "SqlParams.h"

void TatSqlParam::Assign(const ts::TPersistent& source) {
    if (const auto* other = dynamic_cast<const TatSqlParam*>(&source)) {
        caption_ = other->caption_;
        active_ = other->active_;
    }
    TParam::Assign(source);
}
