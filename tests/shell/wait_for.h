// Lets the event loop run until a condition holds or the time is up.
#pragma once

#include <QDeadlineTimer>
#include <QTest>

template<typename Condition>
bool WaitFor(Condition condition, int milliseconds = 2000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired())
        QTest::qWait(10);
    return condition();
}
