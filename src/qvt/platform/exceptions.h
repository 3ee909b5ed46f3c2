/// \file
/// Exceptions of the platform and of the library. All derive from `std::runtime_error`, whose
/// `what()` is a message for a user to read.
#pragma once

#include <stdexcept>
#include <string>

namespace qvt {

/// Raised by the platform when a value cannot be converted or assigned (TPersistent::Assign
/// between incompatible objects, impossible dates).
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Raised by text files (TTextFile) when the operating system refuses an input or output
/// operation.
///
/// The message names the action, the file and the system's reason:
/// `Cannot open "report.xml": No such file or directory`.
class EInOutError : public std::runtime_error {
public:
    /// An error with the text \p Message and the `errno` value \p ErrorCode.
    EInOutError(const std::string& Message, int ErrorCode)
        : std::runtime_error(Message), FErrorCode(ErrorCode) {}
    int ErrorCode() const { return FErrorCode; } ///< The `errno` value, 0 when none applies.

private:
    int FErrorCode;
};

/// Base of the library's own exceptions; raised as it is where no more specific one applies
/// (a collation that ICU cannot open).
class EQvtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Raised by the string table (TStringArray) when memory runs out while it is constructed.
class EQvtDStructError : public EQvtError {
public:
    using EQvtError::EQvtError;
};

/// Raised by the report data object (TRLData) when memory runs out: while it is constructed,
/// for more columns, or for a copy.
class EQvtRLDataError : public EQvtError {
public:
    using EQvtError::EQvtError;
};

/// Raised by the report list view when memory runs out for its column settings (while it is
/// constructed, for a new column count, or for a copy).
class EQvtRepListError : public EQvtError {
public:
    using EQvtError::EQvtError;
};

/// The message of a component's failure: `Component "`, then \p Name, then \p Reason, which
/// starts with the closing double quote.
///
/// `ComponentMessage("List", "\": not enough memory on heap")` gives
/// `Component "List": not enough memory on heap`.
inline std::string ComponentMessage(const std::string& Name, const char* Reason) {
    return "Component \"" + Name + Reason;
}

} // namespace qvt
