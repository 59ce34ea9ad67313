// Errors the program reports in its error box. what() is the text the user sees.
#pragma once

#include <stdexcept>
#include <string>

namespace morvane {

class VumoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that does not spell a number.
class ConvertError : public VumoError {
public:
    explicit ConvertError(const std::string &text);
};

class OverflowError : public VumoError {
public:
    OverflowError() : VumoError("Floating point overflow") {}
};

class ZeroDivideError : public VumoError {
public:
    ZeroDivideError() : VumoError("Floating point division by zero") {}
};

class InvalidOperationError : public VumoError {
public:
    InvalidOperationError() : VumoError("Invalid floating point operation") {}
};

class DateEncodeError : public VumoError {
public:
    DateEncodeError() : VumoError("Invalid argument to date encode") {}
};

class FileCreateError : public VumoError {
public:
    explicit FileCreateError(const std::string &path) : VumoError("Cannot create file " + path) {}
};

class StreamWriteError : public VumoError {
public:
    StreamWriteError() : VumoError("Stream write error") {}
};

// Loading a picture failed; the message is one of the picture loader's texts.
class PictureError : public VumoError {
public:
    using VumoError::VumoError;
};

// The error box ends a message with a full stop when its last character sorts after ".".
std::string ErrorBoxText(const std::string &message);

} // namespace morvane
