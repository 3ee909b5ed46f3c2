// Exceptions of the platform and of the library.
#pragma once

#include <stdexcept>
#include <string>

namespace qvt {

// Raised by the platform when a value cannot be converted or assigned (Assign between
// incompatible objects, impossible dates).
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised by text files when the operating system refuses an input or output operation.
class EInOutError : public std::runtime_error {
public:
    EInOutError(const std::string& Message, int ErrorCode)
        : std::runtime_error(Message), FErrorCode(ErrorCode) {}
    int ErrorCode() const { return FErrorCode; } // the errno value, 0 when none applies

private:
    int FErrorCode;
};

// Base of the library's own exceptions.
class EQvtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EQvtDStructError : public EQvtError {
public:
    using EQvtError::EQvtError;
};

class EQvtRLDataError : public EQvtError {
public:
    using EQvtError::EQvtError;
};

class EQvtRepListError : public EQvtError {
public:
    using EQvtError::EQvtError;
};

// The message of a component's failure: Component "<name>" followed by Reason, which starts
// with a double quote, e.g. ComponentMessage("", "\": not enough memory on heap").
inline std::string ComponentMessage(const std::string& Name, const char* Reason) {
    return "Component \"" + Name + Reason;
}

} // namespace qvt
