#pragma once

#include <stdexcept>
#include <string>

// The console programs' error classes; a report names the class and the message.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    virtual const char* ClassName() const { return "Exception"; }
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EConvertError"; }
};

class EInOutError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EInOutError"; }
};
