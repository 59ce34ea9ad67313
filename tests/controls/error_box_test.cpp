/*
 * Checks that an exception thrown by a slot connected with ConnectGuarded() ends up as the text of
 * an error box. The fixture diverts the boxes into a list, and changing the spin box's value fires
 * the handlers.
 */
#include "controls/error_box.h"

#include "core/errors.h"

#include <gtest/gtest.h>

#include <QSpinBox>
#include <QStringList>
#include <QWidget>

#include <stdexcept>

namespace morvane {
namespace {

class Receiver : public QWidget {
public:
    int seen = 0;
    void Take(int value)
    {
        // The value is stored before the throw, so a test can tell that the handler ran even when
        // it failed.
        seen = value;
        if (value < 0)
            throw std::runtime_error("Negative value");
    }
    void Fail() { throw std::runtime_error("No sense"); }
};

class GuardedConnection : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetErrorBoxSinkForTests([this](const QString &text) { boxes << text; });
        // A spin box starts at a minimum of 0, which would turn -2 into 0 and never reach the
        // throw.
        spin.setRange(-10, 10);
    }
    // The sink captures the fixture, so it must be gone before the fixture is.
    void TearDown() override { SetErrorBoxSinkForTests({}); }

    QStringList boxes;
    QSpinBox spin;
    Receiver receiver;
};

TEST_F(GuardedConnection, MemberHandlerGetsTheSignalArgumentAndItsErrorIsBoxed)
{
    ConnectGuarded(&spin, &QSpinBox::valueChanged, &receiver, &Receiver::Take);
    spin.setValue(3);
    EXPECT_EQ(receiver.seen, 3);
    EXPECT_TRUE(boxes.isEmpty());

    spin.setValue(-2);
    EXPECT_EQ(receiver.seen, -2);
    // The box adds the full stop that the exception's text lacks.
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Negative value.")});
}

TEST_F(GuardedConnection, HandlersMayTakeFewerArgumentsThanTheSignal)
{
    ConnectGuarded(&spin, &QSpinBox::valueChanged, &receiver, &Receiver::Fail);
    int calls = 0;
    ConnectGuarded(&spin, &QSpinBox::valueChanged, &receiver, [&calls] { ++calls; });
    spin.setValue(1);
    // The handler connected first throws, and the second is still called.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("No sense.")});
}

} // namespace
} // namespace morvane
