#pragma once

// Makes the schema-access components known to the component reader; safe to call more than
// once. TatADODatabase stores its connection by reference.
void RegisterDatabaseComponents();
