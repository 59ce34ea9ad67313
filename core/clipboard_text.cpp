/*
 * Drops at most one final line break, then refuses text that still holds one: "5\r\n" gives "5",
 * "5\n\n" nothing.
 */
#include "core/clipboard_text.h"

namespace morvane {

std::optional<std::string> SingleLineText(std::string text)
{
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
    }
    if (text.find_first_of("\r\n") != std::string::npos)
        return std::nullopt;
    return text;
}

} // namespace morvane
