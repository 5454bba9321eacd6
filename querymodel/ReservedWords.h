#pragma once

#include "QueryEnums.h"

#include <QStringView>

// Whether the server of `rules` reserves `name` (in any letter case), so that it reads it as a
// name only delimited. No word is reserved under nrPlain.
bool IsReservedWord(QStringView name, TatNameRules rules);
