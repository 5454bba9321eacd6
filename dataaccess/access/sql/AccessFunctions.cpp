#include "access/sql/AccessFunctions.h"

#include "Exception.h"
#include "core/RowCursor.h"

#include <sqlite3.h>

#include <cmath>

namespace ts {
namespace {

QVariant ValueOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return qlonglong(sqlite3_value_int64(value));
    case SQLITE_FLOAT: return sqlite3_value_double(value);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                 sqlite3_value_bytes(value));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value));
    default: return NullValue();
    }
}

void SetResult(sqlite3_context* context, const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool: sqlite3_result_int(context, v.toBool() ? 1 : 0); break;
    case QMetaType::Int:
    case QMetaType::LongLong: sqlite3_result_int64(context, v.toLongLong()); break;
    case QMetaType::Double: sqlite3_result_double(context, v.toDouble()); break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        sqlite3_result_blob(context, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QString: {
        const QByteArray text = v.toString().toUtf8();
        sqlite3_result_text(context, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
    }
    default: sqlite3_result_null(context);
    }
}

void Call(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const auto* function = static_cast<const AccessFunction*>(sqlite3_user_data(context));
    QVariantList args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i)
        args.append(ValueOf(argv[i]));
    try {
        SetResult(context, (*function)(args));
    } catch (const Exception& e) {
        const QByteArray message = e.Message().toUtf8();
        sqlite3_result_error(context, message.constData(), static_cast<int>(message.size()));
    }
}

void RegisterNullFunctions(sqlite3* db) {
    DefineFunction(db, "IIf", 3, [](const QVariantList& a) {
        const bool yes = !IsNullValue(a[0]) && NumberOf(a[0]) != 0;
        return yes ? a[1] : a[2];
    });
    const AccessFunction nz = [](const QVariantList& a) {
        if (!IsNullValue(a[0]))
            return a[0];
        return a.size() > 1 ? a[1] : QVariant(QString());
    };
    DefineFunction(db, "Nz", 1, nz);
    DefineFunction(db, "Nz", 2, nz);
    DefineFunction(db, "ts_IsNull", 1, [](const QVariantList& a) { return QVariant(IsNullValue(a[0]) ? 1 : 0); });
    DefineFunction(db, "ts_concat", -1, [](const QVariantList& a) {
        if (std::all_of(a.begin(), a.end(), IsNullValue)) // Null & Null is Null; Null & "x" is "x"
            return NullValue();
        QString text;
        for (const QVariant& v : a)
            if (!IsNullValue(v))
                text += TextOf(v);
        return QVariant(text);
    });
}

} // namespace

void DefineFunction(sqlite3* db, const char* name, int argCount, AccessFunction function) {
    // SQLite owns the function from the call on and frees it through the destructor, also when
    // it refuses the registration.
    auto* owned = new AccessFunction(std::move(function));
    const int rc = sqlite3_create_function_v2(
        db, name, argCount, SQLITE_UTF8, owned, Call, nullptr, nullptr,
        [](void* p) { delete static_cast<AccessFunction*>(p); });
    if (rc != SQLITE_OK)
        throw EDatabaseError(QStringLiteral("The SQL function %1 could not be registered: %2")
                                 .arg(QString::fromUtf8(name), QString::fromUtf8(sqlite3_errstr(rc))));
}

void DefineNullPropagating(sqlite3* db, const char* name, int argCount, const AccessFunction& function) {
    DefineFunction(db, name, argCount, [function](const QVariantList& a) {
        return AnyNull(a) ? NullValue() : function(a);
    });
}

bool IsNullValue(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

bool AnyNull(const QVariantList& args) {
    return std::any_of(args.begin(), args.end(), IsNullValue);
}

QString TextOf(const QVariant& v) {
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'G', 15).replace(QStringLiteral("E+0"), QStringLiteral("E+"));
    }
    if (IsNullValue(v))
        return {};
    return v.toString();
}

double NumberOf(const QVariant& v) {
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double)
        return v.toDouble();
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok)
        throw EDatabaseError(QStringLiteral("Data type mismatch in criteria expression."));
    return d;
}

qint64 BankersRound(double value) {
    return static_cast<qint64>(std::nearbyint(value)); // the default rounding mode: to even
}

void RegisterAccessFunctions(sqlite3* db) {
    RegisterNullFunctions(db);
    RegisterTextFunctions(db);
    RegisterNumberFunctions(db);
    RegisterDateFunctions(db);
    RegisterFormatFunction(db);
}

} // namespace ts
