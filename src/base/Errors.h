#pragma once

#include <stdexcept>
#include <string>

namespace Base {

/// The root of every error that our own code raises.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The caller passed something that the operation does not accept.
class ArgumentError : public Error {
public:
    using Error::Error;
};

/// An index, a number or a date lies outside what is allowed or can be represented.
class RangeError : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

/// The object is in no state to do this.
class InvalidOperationError : public Error {
public:
    using Error::Error;
};

/// Text or bytes do not follow the format they should.
class FormatError : public Error {
public:
    using Error::Error;
};

/// A value is not of the wanted type and cannot be converted to it.
class CastError : public Error {
public:
    using Error::Error;
};

/// A file, a stream or a connection failed.
class IOError : public Error {
public:
    using Error::Error;
};

/// Something that had to be there is absent or has been destroyed.
class NullError : public Error {
public:
    using Error::Error;
};

/// The error's type and message, as logs show it: "Base.IOError: disk full".
std::string ErrorText(const std::exception& error);

}  // namespace Base
