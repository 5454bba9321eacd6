#pragma once

#include "FieldType.h"

#include <QStringList>
#include <QVariant>

class TSQLSyntaxConf;
class TatSQLParams;

bool IsTextType(ts::TFieldType type);
bool IsDateType(ts::TFieldType type);

// A value as an SQL literal of type `type` in the dialect of `conf`; with `mask`, each "*" of
// a text becomes the dialect's mask character. Empty when a date cannot be rendered.
QString FormatValue(const QVariant& value, ts::TFieldType type, const TSQLSyntaxConf& conf,
                    bool mask);

// "left operator literal", with pattern operators turned into LIKE, "0=0" for an empty value.
QString ValueCompareText(const QString& left, const QString& op, const QVariant& value,
                         ts::TFieldType type, const TSQLSyntaxConf& conf);

// The text with each ":name" reference outside quoted text and #...# literals replaced, once, by
// that parameter's literal; a reference that names no parameter, or one without a value, stays.
// "0=0" when a replaced parameter is inactive.
QString SubstituteParams(const QString& text, const TatSQLParams& params,
                         const TSQLSyntaxConf& conf);

// The parameter names a custom text refers to, in order of appearance.
QStringList ParamReferences(const QString& text);
