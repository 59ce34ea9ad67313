// The year view: the twelve months of one year as a table of month blocks,
// sized from its font and gaps. With a mouse event connected it reports the
// date under the mouse and marks the pressed day while the left button is down.
// With the focus, the arrow keys move a date through the year that a screen
// reader reads (the view draws no mark for it).
#pragma once

#include "look/fixed_colours.h"
#include "core/locale_data.h"
#include "core/time_source.h"
#include "core/year_layout.h"

#include <QColor>
#include <QDate>
#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

namespace morvane {

enum class TDRBorder { boNone, boSingle, boRaised, boLowered };

class TDRYearCal : public QWidget {
    Q_OBJECT
public:
    // clock gives today's date, marked in the view (it must outlive the view).
    TDRYearCal(const LocaleData &locale, const TimeSource &clock, QWidget *parent = nullptr);

    int Year() const { return year_; }
    // A value below 100 is stored as 1900 + value.
    void setYear(int year);
    int NumColumns() const { return numColumns_; }
    void setNumColumns(int columns); // 1, 2, 3, 4 or 6
    bool DisplayYear() const { return displayYear_; }
    void setDisplayYear(bool on);
    bool Ctl3D() const { return ctl3D_; }
    void setCtl3D(bool on);
    bool Lines() const { return lines_; }
    void setLines(bool on);
    TDRBorder Border() const { return border_; }
    void setBorder(TDRBorder border);

    QColor MonthColor() const { return monthColor_; }
    void setMonthColor(const QColor &color);
    QColor WeekColor() const { return weekColor_; }
    void setWeekColor(const QColor &color);
    QColor SundayColor() const { return sundayColor_; }
    void setSundayColor(const QColor &color);
    QColor SaturdayColor() const { return saturdayColor_; }
    void setSaturdayColor(const QColor &color);
    QColor CurDayColor() const { return curDayColor_; }
    void setCurDayColor(const QColor &color);
    QColor LineColor() const { return lineColor_; }
    void setLineColor(const QColor &color);
    // The colour of Monday to Friday numbers (the font's colour).
    QColor FontColor() const { return fontColor_; }
    void setFontColor(const QColor &color);
    // The background; an invalid colour follows the parent's window colour.
    QColor Color() const;
    void setColor(const QColor &color);
    // What one of the colours above is painted in: itself, or lightened
    // where a dark background would swallow it.
    QColor PaintedColor(const QColor &color) const;

    int VertDayGap() const { return vertDayGap_; }
    void setVertDayGap(int pixels); // 0..50
    int HorzDayGap() const { return horzDayGap_; }
    void setHorzDayGap(int pixels); // 1..255
    int VertMonthGap() const { return vertMonthGap_; }
    void setVertMonthGap(int pixels); // 2..255
    int HorzMonthGap() const { return horzMonthGap_; }
    void setHorzMonthGap(int pixels); // 2..255

    bool ShowHint() const { return showHint_; }
    void setShowHint(bool on);
    void setHint(const QString &text);

    // Set by every change and by every painting, from the font and the gaps.
    int CharHeight() const { return charHeight_; }
    int CharWidth() const { return charWidth_; }
    int MonthHeight() const { return monthHeight_; }
    int MonthWidth() const { return monthWidth_; }
    QDate SelectedDate() const { return selectedDate_; }
    // The date under the keyboard focus: today when the view shows this year,
    // 1 January otherwise; a new year keeps its day and month where it can,
    // a pressed day takes it, and it never leaves the year.
    QDate FocusDate() const { return focusDate_; }
    const LocaleData &Locale() const { return locale_; }
    bool markerShown() const { return marker_.has_value(); }

    // The view as a paint would show it now, drawn first where a change since
    // the last drawing left it stale; at the device pixel ratio of its screen
    // (its devicePixelRatio says which).
    QImage picture();

signals:
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y, QDate date);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y, QDate date);
    void OnClick(QDate date);
    void OnDblClick(QDate date);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setFocusDate(const QDate &date);
    template<typename T> void setAndRemeasure(T &field, T value);
    // For what only the drawing shows (colours, the year, lines, 3D, border).
    template<typename T> void setAndRedraw(T &field, T value);
    YearViewMetrics metrics() const;
    // Reads today's date, measures the font, sets the view's size and the
    // February entry of the shared month table for the view's year.
    void measure();
    // After a change of the size: measures, and leaves the drawing to the next paint.
    void remeasure();
    // Measures and draws the whole view into the picture.
    void render();
    // False when a paint must draw anew: a change not drawn yet, another
    // day, or other system colours than the last drawing used.
    bool pictureIsCurrent() const;
    void drawMonth(QPainter &painter, const YearGeometry &geometry, int month, ViewPoint origin);
    void press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    bool anyPressHandler() const;
    void toggleMarker(const std::array<ViewPoint, 4> &corners);

    LocaleData locale_;
    const TimeSource &clock_;
    int charHeight_ = 0;
    int charWidth_ = 0;
    int monthHeight_ = 0;
    int monthWidth_ = 0;
    int curYear_ = 0, curMonth_ = 0, curDay_ = 0;
    QDate selectedDate_;
    QDate focusDate_;

    QColor monthColor_ = colours::kNavy;
    QColor weekColor_ = colours::kMaroon;
    QColor sundayColor_ = colours::kRed;
    QColor saturdayColor_ = colours::kBlack;
    QColor lineColor_ = colours::kBlack;
    QColor curDayColor_ = colours::kBlue;
    QColor fontColor_ = colours::kBlack;
    QColor color_; // invalid: the parent's colour
    TDRBorder border_ = TDRBorder::boLowered;
    bool ctl3D_ = true;
    bool lines_ = true;
    int year_ = 1997;
    int vertDayGap_ = 0;
    int horzDayGap_ = 8;
    int numColumns_ = 4;
    bool displayYear_ = false;
    int vertMonthGap_ = 8;
    int horzMonthGap_ = 10;
    bool showHint_ = true;
    QString hint_;

    QImage picture_;
    bool stale_ = true;
    QRgb drawnBackground_ = 0, drawnHighlight_ = 0, drawnShadow_ = 0;
    QColor lastPenColor_; // the pen the painting left, which outlines the marker
    std::optional<std::array<ViewPoint, 4>> marker_;
    bool afterDoubleClick_ = false;
};

// Tests hear of every drawing of a year view's whole picture here; pass {}
// to restore.
using YearViewRenderSink = std::function<void(const TDRYearCal &view)>;
void SetYearViewRenderSinkForTests(YearViewRenderSink sink);

} // namespace morvane
