#include "controls/digital_clock.h"

#include "accessibility/announce.h"
#include "look/bevel.h"
#include "look/focus_frame.h"
#include "controls/error_box.h"
#include "core/clock_text.h"

#include <QDateTime>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cstdlib>

namespace morvane {

namespace {
constexpr int kBevel = 1; // width of each of the two bevels

// A jump of the wall clock against the monotonic clock larger than this
// between two ticks means the system time was set.
constexpr qint64 kTimeJumpMs = 1500;

// The source's time of day: invalid for a time QTime cannot hold, such as
// the 60th second of a leap second.
QTime TimeOfDay(const TimeSource &source)
{
    const LocalTime local = source.Now();
    return QTime(local.hour, local.minute, local.second);
}
} // namespace

DigitalClock::DigitalClock(const LocaleData &locale, QWidget *parent)
    : QWidget(parent), locale_(locale)
{
    // The paint fills every pixel it is asked for, so a tick repaints the
    // clock alone and never the window beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);
    timer_.setInterval(kTickMilliseconds);
    ConnectGuarded(&timer_, &QTimer::timeout, this, &DigitalClock::tick);
    readTime();
    sinceTick_.start();
    wallAtTick_ = QDateTime::currentMSecsSinceEpoch();
    timer_.start();
}

void DigitalClock::setShowSeconds(bool on)
{
    if (showSeconds_ == on)
        return;
    showSeconds_ = on;
    readTime();
    update();
}

void DigitalClock::setTwelveHour(bool on)
{
    if (twelveHour_ == on)
        return;
    twelveHour_ = on;
    readTime();
    update();
}

void DigitalClock::setLocaleData(const LocaleData &locale)
{
    locale_ = locale;
    readTime();
    update();
}

void DigitalClock::setTimeSource(const TimeSource &source)
{
    timeSource_ = &source;
    readTime();
    update();
}

QString DigitalClock::text() const
{
    return cells_ + designator_;
}

QString DigitalClock::currentText() const
{
    const QTime now = TimeOfDay(*timeSource_);
    return now.isValid() ? textAt(now) : text();
}

QString DigitalClock::textAt(const QTime &time) const
{
    return QString::fromStdString(
        ClockText(time.hour(), time.minute(), time.second(), showSeconds_, twelveHour_, locale_));
}

void DigitalClock::readTime()
{
    const QTime now = TimeOfDay(*timeSource_);
    shown_ = now.isValid() ? now : QTime(0, 0);
    cells_ = QString::fromStdString(
        ClockCellText(shown_.hour(), shown_.minute(), shown_.second(), showSeconds_, twelveHour_, locale_));
    designator_ = textAt(shown_).mid(cells_.size());
}

void DigitalClock::tick()
{
    const qint64 wallNow = QDateTime::currentMSecsSinceEpoch();
    const qint64 expected = wallAtTick_ + sinceTick_.restart();
    const bool timeWasSet = std::llabs(wallNow - expected) > kTimeJumpMs;
    wallAtTick_ = wallNow;

    const QTime before = shown_;
    const QString oldCells = cells_;
    const QString oldDesignator = designator_;
    readTime();
    if (ScreenReaderListens())
        announceTime();
    if (timeWasSet || before.hour() != shown_.hour() || oldCells.size() != cells_.size()
        || oldDesignator != designator_) {
        update();
        return;
    }
    for (int i = 0; i < cells_.size(); ++i) {
        if (cells_[i] != oldCells[i])
            update(cellRect(i));
    }
}

void DigitalClock::announceTime()
{
    const QString now = text();
    // Once a second of the clock's own time at most: a change of options
    // within that second waits for the next one.
    if (now == announced_ || shown_ == announcedAt_)
        return;
    announced_ = now;
    announcedAt_ = shown_;
    AnnounceNameAndValue(this, now.trimmed());
}

QRect DigitalClock::contentRect() const
{
    return rect().adjusted(2 * kBevel, 2 * kBevel, -2 * kBevel, -2 * kBevel);
}

int DigitalClock::cellWidth() const
{
    return fontMetrics().horizontalAdvance(QLatin1Char('8'));
}

// The text, cells and designator together, is centred in the content area.
QRect DigitalClock::cellRect(int index) const
{
    const QFontMetrics metrics = fontMetrics();
    const int cell = cellWidth();
    const int width = int(cells_.size()) * cell + metrics.horizontalAdvance(designator_);
    const QRect area = contentRect();
    const int left = area.left() + (area.width() - width) / 2;
    const int top = area.top() + (area.height() - metrics.height()) / 2;
    return {left + index * cell, top, cell, metrics.height()};
}

QSize DigitalClock::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int width = int(cells_.size()) * cellWidth() + metrics.horizontalAdvance(designator_);
    return {width + 4 * kBevel + 8, metrics.height() + 4 * kBevel + 4};
}

void DigitalClock::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QPalette &colours = palette();
    painter.fillRect(event->rect(), colours.window());

    // Raised outer bevel, lowered inner bevel.
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    DrawBevel(painter, outer, Bevel::Raised, colours);
    DrawBevel(painter, outer.adjusted(kBevel, kBevel, -kBevel, -kBevel), Bevel::Lowered, colours);

    painter.setClipRect(contentRect());
    painter.setFont(font());
    painter.setPen(colours.color(foregroundRole()));
    for (int i = 0; i < cells_.size(); ++i) {
        const QRect cell = cellRect(i);
        if (!event->rect().intersects(cell))
            continue;
        painter.drawText(cell, Qt::AlignCenter, QString(cells_[i]));
    }
    if (!designator_.isEmpty()) {
        const QRect afterCells = cellRect(int(cells_.size()));
        const QRect textRect(afterCells.left(), afterCells.top(),
                             fontMetrics().horizontalAdvance(designator_), afterCells.height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, designator_);
    }
    if (hasFocus()) {
        painter.setClipping(false);
        DrawFocusFrame(painter, *this);
    }
}

void DigitalClock::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::FontChange) {
        readTime();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace morvane
