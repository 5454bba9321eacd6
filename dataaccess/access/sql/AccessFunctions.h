#pragma once

#include <QVariant>
#include <QVariantList>
#include <functional>

struct sqlite3;

namespace ts {

// Registers the Access functions (IIf, Nz, UCase, Year, Format, ...) and ts_concat, the target
// of the & operator, on a database.
void RegisterAccessFunctions(sqlite3* db);

// What the function groups below build on: a function takes its arguments as QVariants (SQL
// Null as NullValue()) and returns one; throwing EDatabaseError makes the statement fail with
// its message.
using AccessFunction = std::function<QVariant(const QVariantList&)>;
// Throws EDatabaseError when SQLite refuses the registration.
void DefineFunction(sqlite3* db, const char* name, int argCount, AccessFunction function);
// Most Access functions give Null when any argument is Null.
void DefineNullPropagating(sqlite3* db, const char* name, int argCount, const AccessFunction& function);

bool IsNullValue(const QVariant& v);
bool AnyNull(const QVariantList& args);
QString TextOf(const QVariant& v);   // numbers as Access writes them: 12, 1.5, 1E+20
double NumberOf(const QVariant& v);  // throws "Data type mismatch" for non-numeric text
qint64 BankersRound(double value);   // halves to the even neighbour, as Access rounds

void RegisterTextFunctions(sqlite3* db);
void RegisterNumberFunctions(sqlite3* db);
void RegisterDateFunctions(sqlite3* db);
void RegisterFormatFunction(sqlite3* db);

} // namespace ts
