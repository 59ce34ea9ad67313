// Shared set-up for the calendar window tests: a pinned today and captured error boxes.
#pragma once

#include "controls/error_box.h"
#include "core/dates.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace morvane {

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTodaySource([this] { return today; });
        SetErrorBoxSink([this](const QString &text) { errors << text; });
    }
    void TearDown() override
    {
        SetErrorBoxSink({});
        SetTodaySource({});
    }

    Date today{2002, 1, 15};
    QStringList errors;
};

} // namespace morvane
