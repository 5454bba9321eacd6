#pragma once

#include "PublishedProperties.h"

class TatVisualQuery;
class TatMetaSqlDef;
class TatParamDef;

// The published properties of the visual query and its definitions, in stored order.
const ts::PublishedProperties<TatVisualQuery>& VisualQueryProperties();
const ts::PublishedProperties<TatMetaSqlDef>& MetaSqlDefProperties();
const ts::PublishedProperties<TatParamDef>& ParamDefProperties();

// Makes the visual query, its internal models and the query model known to the component
// reader; safe to call more than once.
void RegisterVisualQueryComponents();
