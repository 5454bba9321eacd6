#include "Exception.h"

namespace ts {

Exception::Exception(const QString& message, QString className)
    : std::runtime_error(message.toStdString()), message_(message),
      className_(std::move(className)) {}

} // namespace ts
