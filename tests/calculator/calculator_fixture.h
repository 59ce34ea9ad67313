// A calculator window on a pinned locale and a pinned clock (`now`, read
// whenever the program asks), with its settings file in a temporary folder
// and error boxes captured instead of shown.
#pragma once

#include "calculator/calculator_window.h"
#include "controls/bevel_panel.h"
#include "controls/error_box.h"
#include "controls/focusable_label.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace morvane {

class CalculatorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        state.locale = LocaleData{}; // "," as the decimal separator
        state.settings.OptionsList = {"1", "2", "166,386", "1", "1", ""};
        state.settings.OptionsPath = folder.filePath(QStringLiteral("Vumoc.ini")).toStdString();
        state.clock.Pin([this] { return now; });
        SetErrorBoxSinkForTests([this](const QString &text) { errorBoxes << text; });
        calc = std::make_unique<TCalculator>(nullptr, state);
        calc->endProgram = [this] { ++endProgramCalls; };
    }

    void TearDown() override
    {
        calc.reset();
        SetErrorBoxSinkForTests({});
    }

    // Shows the window and gives it the keyboard, so typed keys go the real way.
    void ShowActive()
    {
        calc->show();
        calc->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(calc.get()));
    }

    template<typename T = QAbstractButton>
    T *Control(const char *name) const
    {
        T *control = calc->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    void Click(const char *name) { QTest::mouseClick(Control<QWidget>(name), Qt::LeftButton); }

    // Types into whichever control has the focus.
    void Type(const QString &keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    QString Display() const { return calc->resultLabel->text(); }

    QTemporaryDir folder;
    LocalTime now{Date{2002, 1, 15}, 21, 7, 45};
    AppState state;
    std::unique_ptr<TCalculator> calc;
    QStringList errorBoxes;
    int endProgramCalls = 0;
};

} // namespace morvane
