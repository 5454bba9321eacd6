#pragma once

#include "Exception.h"

// The generator's errors: tables the joins leave unlinked, joins that contradict each other.
class EMetaSQLException : public ts::Exception {
public:
    explicit EMetaSQLException(const QString& message)
        : Exception(message, QStringLiteral("EMetaSQLException")) {}
};
