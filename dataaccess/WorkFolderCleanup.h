#pragma once

#include <QString>

namespace ts {

// Work folders of open Access files that go with the program: on SIGINT or SIGTERM they are
// removed before the signal ends it, as they would have been at a normal end. The handlers are
// installed with the first folder.
void RemoveOnInterrupt(const QString& folder);
// The folder went the normal way.
void ForgetOnInterrupt(const QString& folder);

} // namespace ts
