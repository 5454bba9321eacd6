#pragma once

#include <QString>
#include <stdexcept>

namespace ts {

// Base of every error the suite raises. Carries the user-facing message and the class name
// (EDatabaseError, EParserError, ...) that error reports show.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message, QString className = QStringLiteral("Exception"));

    const QString& Message() const { return message_; }
    const QString& ClassName() const { return className_; }

private:
    QString message_;
    QString className_;
};

class EDatabaseError : public Exception {
public:
    explicit EDatabaseError(const QString& message)
        : Exception(message, QStringLiteral("EDatabaseError")) {}
};

class ERangeError : public Exception {
public:
    explicit ERangeError(const QString& message)
        : Exception(message, QStringLiteral("ERangeError")) {}
};

class EConvertError : public Exception {
public:
    explicit EConvertError(const QString& message)
        : Exception(message, QStringLiteral("EConvertError")) {}
};

} // namespace ts
