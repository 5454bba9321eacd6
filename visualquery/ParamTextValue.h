#pragma once

#include "FieldType.h"

#include <QDateTime>
#include <QVariant>
#include <functional>
#include <optional>

// What a parameter takes from an editor's text.
struct ParamTextValue {
    enum Kind { Off, Null, Value } kind = Off;
    QVariant value; // for Value: converted by the parameter's type
};

// The value of another parameter by name (lower-cased), as text; none when it does not exist.
using ParamTextLookup = std::function<std::optional<QString>(const QString& name)>;

// Reads an editor's text: blank or "off" switches the parameter off, "null" clears it, the words
// "date", "today", "now", "day", "month" and "year" give today's values, "=name" copies another
// parameter's value; anything else is taken as typed. The text is then converted by `type`.
// Throws EConvertError when it does not convert or "=name" names no parameter.
ParamTextValue ReadParamText(const QString& text, ts::TFieldType type,
                             const ParamTextLookup& otherParam, const QDateTime& now);

// A text converted to a parameter's type; an empty text is Null.
QVariant ConvertParamText(const QString& text, ts::TFieldType type);
