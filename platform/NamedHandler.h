#pragma once

#include <QString>

namespace ts {

// An event handler with the method name that form resources store for it. A handler set in
// code without a name is called but not stored.
template <class F>
struct NamedHandler {
    F handler;
    QString methodName;

    explicit operator bool() const { return static_cast<bool>(handler); }
};

} // namespace ts
