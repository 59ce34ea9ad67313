// Both dialogs are modeless, freed when the user closes them, and closed
// together with the window that owns them.
#include "dialogs/about_box.h"
#include "dialogs/key_help.h"

#include "core/app_state.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace morvane {
namespace {

enum class Closing { Button, CloseBox, EnterKey, EscapeKey, OwnerGone };

// One way of closing one of the two dialogs; the name becomes the test's suffix.
struct LifetimeCase {
    const char *name;
    bool options; // TDAboutBox, else TFAyuda
    Closing closing;
};

class DialogLifetimeTest : public ::testing::TestWithParam<LifetimeCase> {
protected:
    QDialog *Open()
    {
        // The cast gives both branches of the conditional a common type, since the two dialog
        // classes are unrelated pointers to the compiler.
        QDialog *dialog = GetParam().options ? static_cast<QDialog *>(new TDAboutBox(owner.get(), state, nullptr))
                                             : new TFAyuda(owner.get());
        dialog->show();
        return dialog;
    }

    // Must come before owner: members are destroyed in reverse order, so a dialog that owner still
    // holds goes before the state it refers to.
    AppState state;
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
};

TEST_P(DialogLifetimeTest, ClosingFreesTheDialog)
{
    const LifetimeCase &row = GetParam();
    // QPointer turns null when the dialog is destroyed, which is how the test sees that it was
    // freed.
    QPointer<QDialog> dialog = Open();
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->isVisible());
    auto *button = dialog->findChild<QPushButton *>(QString::fromLatin1(row.options ? "OKButton" : "Button1"));
    ASSERT_TRUE(button);
    // QDialog passes Enter to its default button, so the EnterKey case depends on this.
    EXPECT_TRUE(button->isDefault());

    switch (row.closing) {
    case Closing::Button:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    case Closing::CloseBox:
        dialog->close();
        break;
    case Closing::EnterKey:
        QTest::keyClick(dialog.data(), Qt::Key_Return);
        break;
    case Closing::EscapeKey:
        QTest::keyClick(dialog.data(), Qt::Key_Escape);
        break;
    case Closing::OwnerGone:
        // Deletes the dialog at once as a child of the window; the other cases leave the deletion
        // to a posted event.
        owner.reset();
        break;
    }
    // No event loop runs here, so a deletion put off until later has to be delivered by hand. The
    // null receiver means every object with such an event pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogLifetimeTest,
    ::testing::Values(LifetimeCase{"OptionsButton", true, Closing::Button},
                      LifetimeCase{"OptionsCloseBox", true, Closing::CloseBox},
                      LifetimeCase{"OptionsEnter", true, Closing::EnterKey},
                      LifetimeCase{"OptionsEscape", true, Closing::EscapeKey},
                      LifetimeCase{"OptionsOwnerGone", true, Closing::OwnerGone},
                      LifetimeCase{"HelpButton", false, Closing::Button},
                      LifetimeCase{"HelpCloseBox", false, Closing::CloseBox},
                      LifetimeCase{"HelpEnter", false, Closing::EnterKey},
                      LifetimeCase{"HelpEscape", false, Closing::EscapeKey},
                      LifetimeCase{"HelpOwnerGone", false, Closing::OwnerGone}),
    [](const auto &info) { return std::string(info.param.name); });

// Opens two help windows and one options dialog under the same owner, then closes only the first.
// The other two must be both alive and visible, which shows that an opening does not reuse a
// window and that closing one does not reach its siblings. They are freed with owner at the end of
// the test.
TEST(DialogLifetime, EveryOpeningIsANewDialogAndClosingOneLeavesTheOther)
{
    AppState state;
    QWidget owner;
    QPointer<QDialog> first = new TFAyuda(&owner);
    QPointer<QDialog> second = new TFAyuda(&owner);
    QPointer<QDialog> options = new TDAboutBox(&owner, state, nullptr);
    for (QDialog *dialog : {first.data(), second.data(), options.data()})
        dialog->show();
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
    ASSERT_FALSE(options.isNull());
    EXPECT_TRUE(options->isVisible());
}

} // namespace
} // namespace morvane
