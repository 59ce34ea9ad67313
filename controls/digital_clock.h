// A digital clock: digits in fixed cells so the text stands still as it
// changes; it reads the time every 450 ms and repaints only what changed.
// Tab reaches it, so a screen reader can be asked the time.
// Font and colour (QPalette::WindowText) are the widget's own.
#pragma once

#include "core/locale_data.h"
#include "core/time_source.h"

#include <QElapsedTimer>
#include <QTime>
#include <QTimer>
#include <QWidget>

namespace morvane {

class DigitalClock : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool ShowSeconds READ showSeconds WRITE setShowSeconds)
    Q_PROPERTY(bool TwelveHour READ twelveHour WRITE setTwelveHour)

public:
    static constexpr int kTickMilliseconds = 450;

    explicit DigitalClock(const LocaleData &locale, QWidget *parent = nullptr);

    bool showSeconds() const { return showSeconds_; }
    void setShowSeconds(bool on);
    bool twelveHour() const { return twelveHour_; }
    void setTwelveHour(bool on);

    void setLocaleData(const LocaleData &locale);
    // Where the clock reads the time (it must outlive the clock); the system's
    // clock until one is set.
    void setTimeSource(const TimeSource &source);

    // The text shown now (the one last read from the time source).
    QString text() const;
    // The time source's time now in the clock's form, as a screen reader
    // asks for it: the drawn text may be up to one tick old.
    QString currentText() const;

    // Reads the time and repaints what changed; the timer calls it.
    void tick();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QRect contentRect() const;
    int cellWidth() const;
    QRect cellRect(int index) const;
    // The whole text (cells and designator) for time, in the clock's form.
    QString textAt(const QTime &time) const;
    void readTime();
    // Tells a listening screen reader the new time, at most once a second
    // of the time source.
    void announceTime();

    LocaleData locale_;
    bool showSeconds_ = true;
    bool twelveHour_ = false;
    const TimeSource *timeSource_ = &TimeSource::System();
    QTimer timer_;
    QTime shown_;
    QString cells_;      // characters drawn in fixed cells
    QString designator_; // drawn after the cells, empty in 24-hour form
    QElapsedTimer sinceTick_;
    qint64 wallAtTick_ = 0; // wall clock at the last tick, to notice a changed system time
    QString announced_;     // the time a screen reader was last told
    QTime announcedAt_;     // the time read when it was told
};

} // namespace morvane
