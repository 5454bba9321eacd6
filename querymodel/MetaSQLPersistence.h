#pragma once

#include "PublishedProperties.h"

class TatMetaSQL;
class TSQLSyntaxConf;

// The published properties of the query model classes, in stored order with their write rules.
const ts::PublishedProperties<TatMetaSQL>& MetaSQLProperties();
const ts::PublishedProperties<TSQLSyntaxConf>& SyntaxConfProperties();

// Makes TatMetaSQL known to the component reader; safe to call more than once.
void RegisterMetaSQLComponents();
