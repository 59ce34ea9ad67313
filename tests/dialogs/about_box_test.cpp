/*
 * Clicks the two check boxes of TDAboutBox and checks that the dialog, the settings and the clock
 * stay in step. The fixture gives each test its own owner window, clock, AppState and options
 * file; the dialog changes the first three's state directly, while the file must keep its bytes.
 * Index 3 of OptionsList goes with ClockShowSeconds and index 4 with Clock24Hour. The
 * parameterised tests reach both options by two routes, the box itself and the panel around it;
 * the remaining tests cover opening, two dialogs at once, a missing clock and a short list.
 */
#include "dialogs/about_box.h"

#include "controls/digital_clock.h"
#include "core/app_state.h"

#include <QCheckBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace morvane {
namespace {

// The same six lines that SetUp puts into OptionsList, the last one empty, each ended by CR LF.
const std::string kFileText = "1\r\n2\r\n166,386\r\n1\r\n1\r\n\r\n";

// Reads in binary mode so that CR LF pairs survive and the comparison is byte for byte. A file
// that cannot be opened gives an empty string, which differs from kFileText.
std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An owner window with a clock, and settings whose file sits in a temporary
// folder, so a test can see that the dialog writes nothing there.
class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        state.settings.OptionsPath = folder.filePath(QStringLiteral("Vumoc.ini")).toStdString();
        // The unnamed stream is destroyed at the end of this statement, so the text is on disk
        // before a dialog opens.
        std::ofstream(state.settings.OptionsPath, std::ios::binary) << kFileText;
        state.settings.OptionsList = {"1", "2", "166,386", "1", "1", ""};
        owner = std::make_unique<QWidget>();
        clock = new DigitalClock(LocaleData{}, owner.get());
    }

    TDAboutBox *Open()
    {
        auto *box = new TDAboutBox(owner.get(), state, clock);
        box->show();
        return box;
    }

    static QCheckBox *Box(TDAboutBox *dialog, const char *name)
    {
        return dialog->findChild<QCheckBox *>(QString::fromLatin1(name));
    }

    QTemporaryDir folder;
    AppState state;
    // Declared after state and so destroyed before it: dialogs still open die with their owner
    // while the settings they work on exist.
    std::unique_ptr<QWidget> owner;
    // Owned by the owner window, not by this pointer.
    DigitalClock *clock = nullptr;
};

TEST_F(AboutBoxTest, OpeningShowsTheClockOptionsAndAppliesTheClearedOnes)
{
    struct Row {
        bool seconds, hours24;
    };
    for (const Row row : {Row{true, true}, Row{false, true}, Row{true, false}, Row{false, false}}) {
        SCOPED_TRACE(testing::Message() << "seconds " << row.seconds << ", 24 h " << row.hours24);
        state.settings.ClockShowSeconds = row.seconds;
        state.settings.Clock24Hour = row.hours24;
        // Lines that mean "on" without being "1" stay as they are while a box keeps its designed state.
        state.settings.OptionsList = {"1", "2", "166,386", row.seconds ? " 0" : "1", row.hours24 ? "" : "1", ""};
        // The clock starts with seconds shown and 24 hours, so in a row with a cleared option only
        // the opening dialog can have made it match.
        clock->setShowSeconds(true);
        clock->setTwelveHour(false);

        TDAboutBox *dialog = Open();
        EXPECT_EQ(Box(dialog, "Checkseg")->isChecked(), row.seconds);
        EXPECT_EQ(Box(dialog, "Check24h")->isChecked(), row.hours24);
        EXPECT_EQ(clock->showSeconds(), row.seconds);
        EXPECT_EQ(clock->twelveHour(), !row.hours24);
        // Opening writes "0" for a cleared option but does not rewrite a line whose option is on:
        // " 0" stays " 0", whereas "1" becomes "0" when seconds are off.
        EXPECT_EQ(state.settings.OptionsList[3], row.seconds ? " 0" : "0");
        EXPECT_EQ(state.settings.OptionsList[4], row.hours24 ? "" : "0");
        delete dialog;
    }
}

// Each option by a click on its box and by a click on its panel beside the box.
struct OptionCase {
    const char *name;
    const char *box;
    const char *panel;
    bool onPanel;
    // Index into OptionsList, 3 or 4; Flag() and ClockFollows() also use it to pick the option.
    int line;
};

class AboutBoxOptionTest : public AboutBoxTest, public ::testing::WithParamInterface<OptionCase> {
protected:
    bool Flag() const
    {
        return GetParam().line == 3 ? state.settings.ClockShowSeconds : state.settings.Clock24Hour;
    }
    bool ClockFollows() const
    {
        // The clock stores the opposite sense of the setting, hence the negation for 24 hours.
        return GetParam().line == 3 ? clock->showSeconds() : !clock->twelveHour();
    }
};

TEST_P(AboutBoxOptionTest, ClickSwitchesFlagLineAndClockButNotTheFile)
{
    const OptionCase &option = GetParam();
    TDAboutBox *dialog = Open();
    QCheckBox *box = Box(dialog, option.box);
    QWidget *panel = dialog->findChild<QWidget *>(QString::fromLatin1(option.panel));
    ASSERT_TRUE(box && panel);
    const std::vector<std::string> before = state.settings.OptionsList;

    // The first click is expected to clear the box, so this relies on both options being on in a
    // fresh AppState.
    for (const bool expected : {false, true, false}) {
        if (option.onPanel) {
            const QPoint besideTheBox(panel->width() - 5, panel->height() - 5);
            // If the point fell on the box, the panel case would only repeat the box case.
            ASSERT_FALSE(box->geometry().contains(besideTheBox));
            QTest::mouseClick(panel, Qt::LeftButton, {}, besideTheBox);
        } else {
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        }
        EXPECT_EQ(box->isChecked(), expected);
        EXPECT_EQ(Flag(), expected);
        EXPECT_EQ(ClockFollows(), expected);
        EXPECT_EQ(state.settings.OptionsList[option.line], expected ? "1" : "0");
    }
    std::vector<std::string> othersUnchanged = state.settings.OptionsList;
    // Putting the clicked line back lets one comparison cover the other lines and the list's
    // length.
    othersUnchanged[option.line] = before[option.line];
    EXPECT_EQ(othersUnchanged, before);
    dialog->close();
    // Read after closing, so a write made on close would be noticed as well.
    EXPECT_EQ(ReadFile(state.settings.OptionsPath), kFileText);
}

INSTANTIATE_TEST_SUITE_P(Options, AboutBoxOptionTest,
                         ::testing::Values(OptionCase{"SecondsBox", "Checkseg", "Panelseg", false, 3},
                                           OptionCase{"SecondsPanel", "Checkseg", "Panelseg", true, 3},
                                           OptionCase{"HoursBox", "Check24h", "Panel24h", false, 4},
                                           OptionCase{"HoursPanel", "Check24h", "Panel24h", true, 4}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AboutBoxTest, TwoDialogsAreIndependent)
{
    TDAboutBox *first = Open();
    TDAboutBox *second = Open();
    Box(first, "Checkseg")->click();
    EXPECT_FALSE(Box(first, "Checkseg")->isChecked());
    EXPECT_TRUE(Box(second, "Checkseg")->isChecked()); // shows the state it opened with
    EXPECT_FALSE(state.settings.ClockShowSeconds);
    EXPECT_FALSE(clock->showSeconds());

    // The second dialog's own click applies its own box again.
    Box(second, "Checkseg")->click();
    EXPECT_FALSE(Box(second, "Checkseg")->isChecked());
    // The click before only brought this box to the "off" that the setting already had; this one
    // switches the option on again.
    Box(second, "Checkseg")->click();
    EXPECT_TRUE(state.settings.ClockShowSeconds);
    EXPECT_TRUE(clock->showSeconds());
    EXPECT_EQ(state.settings.OptionsList[3], "1");
}

TEST_F(AboutBoxTest, WorksWithoutAClockAndAfterTheClockIsGone)
{
    auto *withoutClock = new TDAboutBox(owner.get(), state, nullptr);
    Box(withoutClock, "Check24h")->click();
    EXPECT_FALSE(state.settings.Clock24Hour);
    EXPECT_EQ(state.settings.OptionsList[4], "0");

    TDAboutBox *dialog = Open();
    // The dialog still has the clock it was given; the click below must change the settings
    // without touching the deleted widget.
    delete clock;
    clock = nullptr;
    Box(dialog, "Checkseg")->click();
    EXPECT_FALSE(state.settings.ClockShowSeconds);
    EXPECT_EQ(state.settings.OptionsList[3], "0");
}

TEST_F(AboutBoxTest, ShortOptionsListGrowsToHoldTheLine)
{
    state.settings.OptionsList = {"1", "2"};
    TDAboutBox *dialog = Open();
    Box(dialog, "Check24h")->click();
    // Index 4 needs five entries, so the list grows from two. The assertion stops the test before
    // the next line could index past the end.
    ASSERT_EQ(state.settings.OptionsList.size(), 5u);
    EXPECT_EQ(state.settings.OptionsList[4], "0");
}

} // namespace
} // namespace morvane
