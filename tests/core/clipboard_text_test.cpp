// One trailing line break is the clipboard's, not the number's.
#include "core/clipboard_text.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(ClipboardText, OneTrailingLineBreakIsDroppedAndSeveralLinesAreRefused)
{
    struct Row {
        const char *text;
        std::optional<std::string> offered;
    };
    // At most one "\n" or "\r\n" is taken off the end, and a break left after that refuses the
    // text: "12\n\n" becomes "12\n" and is refused. A lone "\n" gives an empty text, which differs
    // from a refusal. A "\r" by itself does not count as a droppable break.
    const Row rows[] = {
        {"1234,5", "1234,5"},
        {"1234,5\n", "1234,5"},
        {"1234,5\r\n", "1234,5"},
        {" 12 \n", " 12 "},
        {"\n", ""},
        {"", ""},
        {"12\n\n", std::nullopt},
        {"12\r\n\r\n", std::nullopt},
        {"12\r\n13", std::nullopt},
        {"\n12", std::nullopt},
        {"12\r", std::nullopt},
        {"12\n\r", std::nullopt},
    };
    for (const Row &row : rows)
        EXPECT_EQ(SingleLineText(row.text), row.offered) << '"' << row.text << '"';
}

} // namespace
} // namespace morvane
