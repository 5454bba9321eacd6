#pragma once

#include "Exception.h"

// A grammar the parser engine cannot match: raised when matching reaches the faulty part.
class EParserError : public ts::Exception {
public:
    explicit EParserError(const QString& message)
        : ts::Exception(message, QStringLiteral("EParserError")) {}
};
