// What a screen reader reads from the controls we paint ourselves, through
// the interfaces the program's accessibility factory gives them.
#include "accessibility/announce.h"
#include "controls/decorative_label.h"
#include "controls/digital_clock.h"
#include "controls/focusable_label.h"
#include "controls/link_label.h"
#include "controls/month_grid.h"
#include "controls/picture_panel.h"
#include "tests/heard_notices.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace morvane {
namespace {

// Qt keeps the interface in its own cache and owns it, so the tests never delete one.
QAccessibleInterface *Accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString Name(QAccessibleInterface *iface)
{
    // A missing interface gives a name that no test expects, so the comparison fails with a
    // readable message instead of a crash.
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("(none)");
}

// The events the controls send while a screen reader listens, by object and type.
class HeardEvents {
public:
    HeardEvents()
    {
        // The sink is a plain function without context, so it finds its collector through this
        // static pointer. It is set before the sink is installed and cleared after the sink is
        // removed, so Hear never meets a null pointer. Only one collector may live at a time.
        heard_ = this;
        SetAnnouncementSinkForTests(&Hear);
    }
    ~HeardEvents()
    {
        SetAnnouncementSinkForTests(nullptr);
        heard_ = nullptr;
    }
    int count(QObject *object, QAccessible::Event type) const
    {
        int n = 0;
        for (const auto &[who, what] : events_)
            n += who == object && what == type;
        return n;
    }

private:
    // Object and type are copied out, so nothing refers to the event once the call returns.
    static void Hear(QAccessibleEvent *event) { heard_->events_.emplace_back(event->object(), event->type()); }

    static inline HeardEvents *heard_ = nullptr;
    std::vector<std::pair<QObject *, QAccessible::Event>> events_;
};

// A month grid with Monday as its first column and the date pinned to 10 February 2015, so names,
// cells and selection do not depend on the day the tests run.
class MonthGridAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(676, 408);
        grid.setStartOfWeek(1);
    }
    QAccessibleTableInterface *table() { return Accessible(&grid)->tableInterface(); }
    static TimeSource Pinned()
    {
        TimeSource pinned;
        pinned.Pin([] { return LocalTime{Date{2015, 2, 10}}; });
        return pinned;
    }

    // Members are built in the order of declaration, and the grid's constructor takes the clock,
    // so the clock has to stay above it.
    TimeSource clock = Pinned();
    MonthGrid grid{LocaleData{}, clock};
};

// In this month a cell's day is row * 7 + column - 5: row 4, column 5 gives 28 + 5 - 5 = 28.
// Results outside 1 to 28 belong to no day, and those cells stay in the table with an empty name.
TEST_F(MonthGridAccessibleTest, IsATableOfSixWeeksWithADayInEachCell)
{
    QAccessibleInterface *iface = Accessible(&grid);
    ASSERT_EQ(iface->role(), QAccessible::Table);
    EXPECT_EQ(Name(iface), "febrero de 2015");
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(table()->rowCount(), 6);
    EXPECT_EQ(table()->columnCount(), 7);
    // February 2015 begins on a Sunday, the last column; the 28th is a Saturday.
    struct Case { int row, column; const char *name; } cases[] = {
        {0, 0, ""}, {0, 6, "1"}, {1, 1, "3"}, {4, 5, "28"}, {4, 6, ""}, {5, 0, ""}};
    for (const Case &c : cases) {
        QAccessibleInterface *cell = table()->cellAt(c.row, c.column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(Name(cell), c.name) << c.row << "," << c.column;
        EXPECT_EQ(cell->tableCellInterface()->rowIndex(), c.row);
        EXPECT_EQ(cell->tableCellInterface()->columnIndex(), c.column);
        // Going from the cell to its index and back has to end at the same interface pointer, so a
        // reader that walks children and one that walks the table meet the same objects.
        EXPECT_EQ(iface->child(iface->indexOfChild(cell)), cell);
    }
    // Rows run from 0 to 5, so row 6 is the first one outside and has no cell.
    EXPECT_EQ(table()->cellAt(6, 0), nullptr);
}

TEST_F(MonthGridAccessibleTest, HeadersAreTheDayNamesAndTheCurrentDayIsSelected)
{
    const char *names[] = {"lun", "mar", "mié", "jue", "vie", "sáb", "dom"};
    for (int column = 0; column < 7; ++column) {
        const QList<QAccessibleInterface *> headers =
            table()->cellAt(2, column)->tableCellInterface()->columnHeaderCells();
        ASSERT_EQ(headers.size(), 1);
        EXPECT_EQ(headers.front()->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(Name(headers.front()), QString::fromUtf8(names[column]));
        EXPECT_EQ(table()->columnDescription(column), QString::fromUtf8(names[column]));
    }
    ASSERT_EQ(table()->selectedCells().size(), 1);
    EXPECT_EQ(Name(table()->selectedCells().front()), "10");
    // The pinned 10th lies at row 2, column 1: 14 + 1 - 5 = 10.
    EXPECT_TRUE(table()->cellAt(2, 1)->state().selected);

    // Choosing the 3rd has to move the selection, not add to it: the new cell reports selected and
    // the old one no longer does.
    grid.setDay(3);
    EXPECT_EQ(Name(table()->selectedCells().front()), "3");
    EXPECT_TRUE(table()->cellAt(1, 1)->state().selected);
    EXPECT_FALSE(table()->cellAt(2, 1)->state().selected);
}

TEST_F(MonthGridAccessibleTest, AnotherMonthRenamesTheGridAndItsCellsAndIsAnnounced)
{
    HeardEvents heard;
    // The offset of 5 holds for this month as well, so row 4, column 6 is the 29th and row 5,
    // column 1 the 31st. The whole change is told with one event of each type on the grid, however
    // many cells get new names.
    grid.setMonth(3); // March 2015 begins on a Sunday too; it has 31 days
    EXPECT_EQ(Name(Accessible(&grid)), "marzo de 2015");
    EXPECT_EQ(Name(table()->cellAt(4, 6)), "29");
    EXPECT_EQ(Name(table()->cellAt(5, 1)), "31");
    EXPECT_EQ(heard.count(&grid, QAccessible::NameChanged), 1);
    EXPECT_EQ(heard.count(&grid, QAccessible::TableModelChanged), 1);
}

// A clock on a pinned time source (`now`, read whenever the clock asks).
class ClockAccessible : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda reads the member on every call, so a test moves the time by assigning to now;
        // the digital clock's shown text follows at its next tick.
        clock.Pin([this] { return now; });
        digital.setTimeSource(clock);
    }
    LocalTime now{Date{2024, 5, 6}, 9, 5, 7};
    TimeSource clock;
    DigitalClock digital{LocaleData{}};
};

TEST_F(ClockAccessible, ReadsTheTimeAsShownAndAnnouncesItAtMostOnceASecond)
{
    QAccessibleInterface *iface = Accessible(&digital);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    EXPECT_EQ(Name(iface), digital.text().trimmed());
    EXPECT_TRUE(Name(iface).contains("09:05:07")) << Name(iface).toStdString();

    now.second = 8;
    digital.tick(); // nobody listens: nothing is sent
    {
        HeardEvents heard;
        now.second = 9;
        digital.tick();
        EXPECT_EQ(heard.count(&digital, QAccessible::NameChanged), 1);
        EXPECT_EQ(heard.count(&digital, QAccessible::ValueChanged), 1);
        // The text loses its seconds while the time stays at second 9, which has already been
        // announced, so the next tick must stay silent.
        digital.setShowSeconds(false);
        digital.tick(); // another text within the same second: not yet
        EXPECT_EQ(heard.count(&digital, QAccessible::NameChanged), 1);
        // Second 10 lets the held-back text out and the count rises to 2. At second 11 the text is
        // still the same, so a new second alone sends nothing.
        now.second = 10;
        digital.tick(); // every new second of the clock is heard
        EXPECT_EQ(heard.count(&digital, QAccessible::NameChanged), 2);
        EXPECT_EQ(Name(iface), digital.text().trimmed());
        now.second = 11;
        digital.tick(); // the text without seconds has not changed: nothing
        EXPECT_EQ(heard.count(&digital, QAccessible::NameChanged), 2);
    }
}

// Asked between two ticks, the clock says the time of the asking.
TEST_F(ClockAccessible, NamesTheTimeWhenAskedNotTheLastTick)
{
    // No tick follows this change, so the painted text stays at second 7 while the accessible name
    // already says 8.
    now.second = 8;
    EXPECT_TRUE(digital.text().contains("09:05:07"));
    EXPECT_TRUE(Name(Accessible(&digital)).contains("09:05:08"));
    EXPECT_EQ(digital.focusPolicy(), Qt::TabFocus);
}

TEST(SpokenNotice, IsANotificationOfItsWindowNamedByTheLastTextTold)
{
    QWidget window;
    window.resize(100, 80);
    {
        HeardNotices heard;
        AnnounceNotice(&window, QStringLiteral("no one sees it")); // the window is hidden
        window.show();
        // Showing a window takes effect only as events are processed, so the test waits until it
        // is exposed before telling anything that should be heard.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        AnnounceNotice(&window, QStringLiteral("15,00"));
        AnnounceNotice(&window, QStringLiteral("marzo de 2002"));
        // An empty text is dropped: it is neither heard nor does it replace the name left by the
        // text before it.
        AnnounceNotice(&window, QString());
        EXPECT_EQ(heard.texts, (QStringList{"15,00", "marzo de 2002"}));
    }
    const QList<SpokenNotice *> notices = window.findChildren<SpokenNotice *>();
    // Two texts were heard, yet the window holds a single notice object, so notices do not pile up
    // with each announcement.
    ASSERT_EQ(notices.size(), 1);
    QAccessibleInterface *iface = Accessible(notices.front());
    EXPECT_EQ(iface->role(), QAccessible::Notification);
    EXPECT_EQ(Name(iface), "marzo de 2002");
    EXPECT_EQ(notices.front()->focusPolicy(), Qt::NoFocus);

    // The listener ended with the block above, so this text is not taken over and the name stays
    // that of the last one heard.
    AnnounceNotice(&window, QStringLiteral("unheard")); // no reader listens now
    EXPECT_EQ(Name(iface), "marzo de 2002");
}

// Static text named by its text, told when the text changes.
template<typename Label>
void ExpectStaticTextNamedByItsText(Label &label)
{
    // The first text is set before anyone listens, so the single event counted below can come only
    // from the change to 16.
    label.setText("15");
    EXPECT_EQ(Accessible(&label)->role(), QAccessible::StaticText);
    EXPECT_EQ(Name(Accessible(&label)), "15");
    HeardEvents heard;
    label.setText("16");
    EXPECT_EQ(Name(Accessible(&label)), "16");
    EXPECT_EQ(heard.count(&label, QAccessible::NameChanged), 1);
}

TEST(TextLabelsAccessible, AreStaticTextNamedByTheirText)
{
    DecorativeLabel decorative;
    ExpectStaticTextNamedByItsText(decorative);
    FocusableLabel focusable(QStringLiteral("0"));
    ExpectStaticTextNamedByItsText(focusable);
    EXPECT_TRUE(Accessible(&focusable)->state().focusable);
}

TEST(LinkAccessible, IsAFocusableLinkThatOpensOnItsActionAndOnEnterOrSpace)
{
    std::vector<QUrl> opened;
    // The opener holds a reference to the local vector, so it has to be taken out again before the
    // test returns.
    SetUrlOpenerForTests([&opened](const QUrl &url) { opened.push_back(url); });
    LinkLabel link("Buscador");
    link.setUrl(QUrl("https://example.org/"));
    QAccessibleInterface *iface = Accessible(&link);
    EXPECT_EQ(iface->role(), QAccessible::Link);
    EXPECT_EQ(Name(iface), "Buscador");
    EXPECT_TRUE(iface->state().focusable);
    EXPECT_EQ(link.focusPolicy(), Qt::TabFocus); // a click leaves the focus where it was

    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::keyClick(&link, Qt::Key_Return);
    QTest::keyClick(&link, Qt::Key_Space);
    QTest::keyClick(&link, Qt::Key_A);
    QTest::keyClick(&link, Qt::Key_Return, Qt::ControlModifier);
    // The action, Return and Space open the link once each; a letter, or Return with Control held,
    // does not. A failed EXPECT lets the test run on, so the opener is still reset.
    EXPECT_EQ(opened.size(), 3u);
    SetUrlOpenerForTests({});
}

TEST(PictureAccessible, IsNamedByItsFileAndAsksForAnotherOnItsActionAndOnEnterOrSpace)
{
    PicturePanel panel;
    QAccessibleInterface *iface = Accessible(&panel);
    EXPECT_EQ(iface->role(), QAccessible::Graphic);
    // Before any picture is set the panel answers with a general name; afterwards the name is the
    // one passed along with the image.
    EXPECT_EQ(Name(iface), "Imagen");
    panel.setPicture(QImage(4, 4, QImage::Format_RGB32), "gato.bmp");
    EXPECT_EQ(Name(iface), "gato.bmp");
    EXPECT_EQ(panel.focusPolicy(), Qt::TabFocus);

    QSignalSpy asked(&panel, &PicturePanel::activated);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::keyClick(&panel, Qt::Key_Enter);
    QTest::keyClick(&panel, Qt::Key_Space);
    QTest::keyClick(&panel, Qt::Key_X);
    // The three requests come from the action, the keypad's Enter and Space; the letter adds none.
    EXPECT_EQ(asked.count(), 3);
}

} // namespace
} // namespace morvane
