/*
 * Checks the full stop that is added to a message for the error box, which depends on how the
 * message's last character sorts against the point.
 */
#include "core/errors.h"

#include <gtest/gtest.h>

using morvane::ErrorBoxText;

TEST(ErrorBoxText, AddsFullStopOnlyAfterCharactersSortingAfterPoint)
{
    EXPECT_EQ(ErrorBoxText("'Error' is not a valid floating point value"),
              "'Error' is not a valid floating point value.");
    EXPECT_EQ(ErrorBoxText("Cannot create file /tmp/x/Vumoc.ini"),
              "Cannot create file /tmp/x/Vumoc.ini.");
    EXPECT_EQ(ErrorBoxText("Done."), "Done.");
    // ")" is 41 in ASCII and "." is 46, so nothing is added; a letter such as "e" sorts after the
    // point and gets one.
    EXPECT_EQ(ErrorBoxText("Unknown picture file extension (.txt)"),
              "Unknown picture file extension (.txt)");
    EXPECT_EQ(ErrorBoxText("'-' is not a valid floating point value"),
              "'-' is not a valid floating point value.");
    EXPECT_EQ(ErrorBoxText(""), "");
}
