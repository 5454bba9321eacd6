#pragma once

#include <QStringList>

class TatParamValues;

// The name=value lines a list item of a parameter editor applies; names compare without regard
// to case.
QString LineValue(const QStringList& lines, const QString& name);
// Sets the value of `name`; an empty value removes its line.
void SetLineValue(QStringList& lines, const QString& name, const QString& value);
// One assignment per line with a non-empty value, its text the whole line.
void WriteParamValues(const QStringList& lines, TatParamValues& values);
