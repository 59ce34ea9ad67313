// A digital clock: digits in fixed cells so the text stands still as it
// changes; it reads the time every 450 ms and repaints only what changed.
#pragma once

#include "core/locale_data.h"

#include <QTime>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

namespace morvane {

class DigitalClock : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool ShowSeconds READ showSeconds WRITE setShowSeconds)
    Q_PROPERTY(bool TwelveHour READ twelveHour WRITE setTwelveHour)
    Q_PROPERTY(bool LeadingZero READ leadingZero WRITE setLeadingZero)

public:
    static constexpr int kTickMilliseconds = 450;

    explicit DigitalClock(const LocaleData &locale, QWidget *parent = nullptr);

    bool showSeconds() const { return showSeconds_; }
    void setShowSeconds(bool on);
    bool twelveHour() const { return twelveHour_; }
    void setTwelveHour(bool on);
    // The hour always has two digits; kept as an option for completeness.
    bool leadingZero() const { return leadingZero_; }
    void setLeadingZero(bool on);

    void setLocale(const LocaleData &locale);
    // Tests pin the time here; the default reads the local clock.
    void setTimeSource(std::function<QTime()> source);

    // The text shown now (the one last read from the time source).
    QString text() const;

    // Reads the time and repaints what changed; the timer calls it.
    void tick();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Layout;
    Layout layout() const;
    void readTime();
    void redrawAll();

    LocaleData locale_;
    bool showSeconds_ = true;
    bool twelveHour_ = false;
    bool leadingZero_ = true;
    std::function<QTime()> timeSource_;
    QTimer timer_;
    QTime shown_;
    std::string cells_;      // characters drawn in fixed cells
    std::string designator_; // drawn after the cells, empty in 24-hour form
    qint64 lastTickMs_ = 0;  // wall clock at the previous tick, to notice time jumps
    qint64 lastTickMono_ = 0;
};

} // namespace morvane
