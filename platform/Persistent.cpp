#include "Persistent.h"

#include "Exception.h"

namespace ts {

void TPersistent::Assign(const TPersistent& source) { RefuseAssign(source); }

void TPersistent::RefuseAssign(const TPersistent& source) const {
    throw Exception(QStringLiteral("Cannot assign a %1 to a %2").arg(source.ClassName(), ClassName()),
                    QStringLiteral("EConvertError"));
}

} // namespace ts
