/*
 * Words the conversion error and punctuates error box messages.
 */
#include "core/errors.h"

namespace morvane {

ConvertError::ConvertError(const std::string &text)
    : VumoError("'" + text + "' is not a valid floating point value")
{
}

std::string ErrorBoxText(const std::string &message)
{
    // Unsigned comparison makes UTF-8 bytes above 127 count as after ".".
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

} // namespace morvane
