#pragma once

#include <QString>

class TatVisualQuery;

// A query file keeps a visual query's definitions (titles, query models, parameter editors with
// their list items and values) as form-resource text: one TatVisualQuery object that holds
// nothing but its definitions and their models.

QString WriteQueryFile(TatVisualQuery& builder);

// Replaces the builder's definitions with those of `text`, switches to the first one and applies
// it. Throws EReadError naming the line when the text does not read; the builder is then
// unchanged.
void ReadQueryFile(TatVisualQuery& builder, const QString& text);

// The same through a file, written as UTF-8 in one step (a failed save leaves an existing file
// as it was). Throw with the file's name when it cannot be read or written.
void SaveQueryFile(TatVisualQuery& builder, const QString& path);
void OpenQueryFile(TatVisualQuery& builder, const QString& path);
