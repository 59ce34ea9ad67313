// Shared set-up for the calendar window tests: a pinned today and captured error boxes.
#pragma once

#include "controls/error_box.h"
#include "core/time_source.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace morvane {

class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock.Pin([this] { return LocalTime{today}; });
        SetErrorBoxSinkForTests([this](const QString &text) { errors << text; });
    }
    void TearDown() override
    {
        SetErrorBoxSinkForTests({});
    }

    Date today{2002, 1, 15};
    TimeSource clock;
    QStringList errors;
};

} // namespace morvane
