/*
 * Draws twelve months of one year into a cached picture and lets the user pick days by mouse or
 * arrow keys. Setters change a field and mark the picture stale; the next paint, or a call of
 * picture(), renders it again if the size, the day or the colours no longer fit. Measuring,
 * drawing and hit testing take their layout from YearGeometry built on the same metrics, and share
 * the table of month lengths, whose February follows the year shown. A press selects a day and
 * marks it by exclusive-or on the cached picture, and the release takes the mark away.
 */
#include "calendars/year_cal.h"

#include "accessibility/announce.h"
#include "calendars/year_cal_spoken.h"
#include "look/bevel.h"
#include "look/fixed_colours.h"
#include "controls/error_box.h"
#include "look/readable_colour.h"
#include "core/dates.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace morvane {

namespace {

// The view's frames stop their first colour one pixel short of the corners the
// second colour takes.
constexpr BevelEnds kFrameEnds = BevelEnds::ShortTopLeft;

// Exclusive-or of the pixels in [left, right) x [top, bottom), in the view's
// coordinates, with a colour; on a picture drawn at a device pixel ratio it
// covers the device pixels of that area.
void XorRect(QImage &image, int left, int top, int right, int bottom, const QColor &color)
{
    // Only the three colour bytes are flipped; the top byte of the pixel stays.
    const QRgb mask = color.rgb() & 0x00FFFFFF;
    const qreal ratio = image.devicePixelRatio();
    // Edges are rounded rather than widths, so areas that share an edge meet without gap or
    // overlap: at a ratio of 1.5, [2, 3) covers device pixels 3 and 4, and [3, 4) covers pixel 5.
    const auto device = [ratio](int coordinate) { return qRound(coordinate * ratio); };
    const int x0 = std::max(device(left), 0), x1 = std::min(device(right), image.width());
    const int y0 = std::max(device(top), 0), y1 = std::min(device(bottom), image.height());
    for (int y = y0; y < y1; ++y) {
        // Reading a line as QRgb needs a 32-bit image, which render makes. scanLine also detaches
        // the image, so a copy handed out by picture() does not change with the marker.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = x0; x < x1; ++x)
            line[x] ^= mask;
    }
}

// The view's size: at least one pixel each way.
QSize viewSize(const YearGeometry &geometry)
{
    // An image with an empty side is null and cannot be painted on.
    return QSize(std::max(1, geometry.Width()), std::max(1, geometry.Height()));
}

YearViewRenderSink &renderSink()
{
    static YearViewRenderSink sink;
    return sink;
}

} // namespace

TDRYearCal::TDRYearCal(const LocaleData &locale, const TimeSource &clock, QWidget *parent)
    : QWidget(parent), locale_(locale), clock_(clock)
{
    // The picture covers the whole view, so Qt need not clear the background before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(100, 100);
    remeasure();
    const Date today = clock_.Today();
    // setFocusDate refuses a day outside the year shown, so when today lies in another year the
    // focus starts on 1 January.
    setFocusDate(today.year == year_ ? QDate(today.year, today.month, today.day) : QDate(year_, 1, 1));
}

// For fields that change the layout: the view is measured at once and drawn later. An equal value
// costs nothing.
template<typename T>
void TDRYearCal::setAndRemeasure(T &field, T value)
{
    if (field == value)
        return;
    field = value;
    remeasure();
}

// For fields that leave the size alone, so marking the picture stale is enough.
template<typename T>
void TDRYearCal::setAndRedraw(T &field, T value)
{
    if (field == value)
        return;
    field = value;
    stale_ = true;
    update();
}

void TDRYearCal::setYear(int year)
{
    // The comparison comes before the two-digit adjustment.
    if (year == year_)
        return;
    // 99 becomes 1999 and 5 becomes 1905, while 1999 stays as it is. The new year has to be in
    // place before the focus moves, because setFocusDate checks against it.
    year_ = year < 100 ? 1900 + year : year;
    remeasure();
    const Date today = clock_.Today();
    if (today.year == year_) {
        setFocusDate(QDate(today.year, today.month, today.day));
    } else {
        const QDate firstOfMonth(year_, focusDate_.month(), 1);
        // The focus keeps its month and day where it can: 29 February 2024 moved to 2023 takes
        // min(29, 28) = 28, and 27 days after the 1st is 28 February.
        setFocusDate(firstOfMonth.addDays(std::min(focusDate_.day(), firstOfMonth.daysInMonth()) - 1));
    }
}

void TDRYearCal::setFocusDate(const QDate &date)
{
    if (!date.isValid() || date.year() != year_ || date == focusDate_)
        return;
    focusDate_ = date;
    // The spoken text is built only when a screen reader listens.
    if (ScreenReaderListens()) {
        const QString spoken = SpokenFocusDate(*this);
        AnnounceNameAndValue(this, spoken);
        // A reader may not speak a name change of the focused view, so the
        // move is told as a notice as well.
        AnnounceNotice(window(), spoken);
    }
}

void TDRYearCal::keyPressEvent(QKeyEvent *event)
{
    int days = 0;
    switch (event->key()) {
    case Qt::Key_Left: days = -1; break;
    case Qt::Key_Right: days = 1; break;
    case Qt::Key_Up: days = -7; break;
    case Qt::Key_Down: days = 7; break;
    default:
        // Other keys go on to the window (its move keys).
        QWidget::keyPressEvent(event);
        return;
    }
    // A step out of the year is refused by setFocusDate: Right on 31 December leaves the focus
    // there, and the key still counts as handled.
    setFocusDate(focusDate_.addDays(days));
    event->accept();
}

void TDRYearCal::setNumColumns(int columns)
{
    // Each count accepted divides twelve, so the months fill whole rows, such as 4 columns by 3
    // rows. Other counts are ignored.
    if (columns == 1 || columns == 2 || columns == 3 || columns == 4 || columns == 6)
        setAndRemeasure(numColumns_, columns);
}

void TDRYearCal::setDisplayYear(bool on) { setAndRedraw(displayYear_, on); }
void TDRYearCal::setCtl3D(bool on) { setAndRedraw(ctl3D_, on); }
void TDRYearCal::setLines(bool on) { setAndRedraw(lines_, on); }

void TDRYearCal::setBorder(TDRBorder border)
{
    // Nothing to measure: the frame lies on pixels the view has anyway.
    setAndRedraw(border_, border);
}

void TDRYearCal::setMonthColor(const QColor &color) { setAndRedraw(monthColor_, color); }
void TDRYearCal::setWeekColor(const QColor &color) { setAndRedraw(weekColor_, color); }
void TDRYearCal::setSundayColor(const QColor &color) { setAndRedraw(sundayColor_, color); }
void TDRYearCal::setSaturdayColor(const QColor &color) { setAndRedraw(saturdayColor_, color); }
void TDRYearCal::setCurDayColor(const QColor &color) { setAndRedraw(curDayColor_, color); }
void TDRYearCal::setLineColor(const QColor &color) { setAndRedraw(lineColor_, color); }
void TDRYearCal::setFontColor(const QColor &color) { setAndRedraw(fontColor_, color); }

QColor TDRYearCal::Color() const
{
    // An invalid colour means that the view follows the palette's window colour.
    return color_.isValid() ? color_ : palette().color(QPalette::Window);
}

void TDRYearCal::setColor(const QColor &color) { setAndRedraw(color_, color); }

QColor TDRYearCal::PaintedColor(const QColor &color) const
{
    return ReadableOn(color, Color());
}

void TDRYearCal::setVertDayGap(int pixels)
{
    // The gap setters ignore a value outside their range instead of clamping it: 51 here leaves
    // the old gap.
    if (pixels >= 0 && pixels <= 50)
        setAndRemeasure(vertDayGap_, pixels);
}

void TDRYearCal::setHorzDayGap(int pixels)
{
    if (pixels >= 1 && pixels <= 255)
        setAndRemeasure(horzDayGap_, pixels);
}

void TDRYearCal::setVertMonthGap(int pixels)
{
    if (pixels >= 2 && pixels <= 255)
        setAndRemeasure(vertMonthGap_, pixels);
}

void TDRYearCal::setHorzMonthGap(int pixels)
{
    if (pixels >= 2 && pixels <= 255)
        setAndRemeasure(horzMonthGap_, pixels);
}

void TDRYearCal::setShowHint(bool on)
{
    showHint_ = on;
    // The text stays in hint_ while hints are off, so turning them on again brings it back.
    setToolTip(showHint_ ? hint_ : QString());
}

void TDRYearCal::setHint(const QString &text)
{
    hint_ = text;
    setToolTip(showHint_ ? hint_ : QString());
}

YearViewMetrics TDRYearCal::metrics() const
{
    YearViewMetrics m;
    m.charWidth = charWidth_;
    m.charHeight = charHeight_;
    m.vertDayGap = vertDayGap_;
    m.horzDayGap = horzDayGap_;
    m.vertMonthGap = vertMonthGap_;
    m.horzMonthGap = horzMonthGap_;
    m.numColumns = numColumns_;
    return m;
}

QImage TDRYearCal::picture()
{
    // Brings the picture up to date without waiting for a paint event. The image returned includes
    // the marker if one is showing.
    if (!pictureIsCurrent())
        render();
    return picture_;
}

void SetYearViewRenderSinkForTests(YearViewRenderSink sink)
{
    renderSink() = std::move(sink);
}

void TDRYearCal::measure()
{
    // The day is kept for drawMonth, which colours it, and for pictureIsCurrent, which compares it
    // with the clock.
    const Date today = clock_.Today();
    curYear_ = today.year;
    curMonth_ = today.month;
    curDay_ = today.day;

    // The font is measured before the geometry is built, because metrics() copies the character
    // size from these fields.
    const QFontMetrics fontMetrics(font());
    charHeight_ = fontMetrics.height();
    charWidth_ = fontMetrics.horizontalAdvance(QLatin1Char('0'));
    const YearGeometry geometry(metrics());
    monthWidth_ = geometry.MonthWidth();
    monthHeight_ = geometry.MonthHeight();
    const QSize wanted = viewSize(geometry);
    // render measures too, also from within a paint event, so the size is set only when it
    // differs.
    if (size() != wanted)
        setFixedSize(wanted);
    // The mouse reads February from the shared table: a press that comes
    // before the next paint finds the days of the year just set.
    SetFebruaryForYear(YearViewDaysInMonth, year_);
}

void TDRYearCal::remeasure()
{
    measure();
    stale_ = true;
    update();
}

void TDRYearCal::render()
{
    // The day or the font's measures may have changed since the last setter, so they are taken
    // again before drawing.
    measure();
    const YearGeometry geometry(metrics());
    const QSize area = viewSize(geometry);
    const int viewWidth = area.width();
    const int viewHeight = area.height();

    // Drawn in device pixels, so that a scaled screen shows it sharp; at a
    // ratio of 1 that is one pixel a point.
    const qreal ratio = devicePixelRatioF();
    // A view of 200 x 100 at a ratio of 2 gets 400 x 200 pixels; with the ratio set on the image,
    // the painter below still works in view coordinates.
    picture_ = QImage(QSize(viewWidth, viewHeight) * ratio, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    const QColor background = Color();
    picture_.fill(background);
    QPainter painter(&picture_);
    painter.setFont(font());
    const QColor frameBlack = PaintedColor(colours::kBlack);
    const QColor lineColor = PaintedColor(lineColor_);
    // Follows the colour of the latest frame or line drawn, which toggleMarker later uses for its
    // outline, so the order of the drawing steps below matters to the marker.
    lastPenColor_ = frameBlack;

    const QRect viewRect(0, 0, viewWidth, viewHeight);
    const QPalette &colors = palette();
    const QColor highlight = colors.color(QPalette::Light);
    const QColor shadow = colors.color(QPalette::Dark);
    switch (border_) {
    case TDRBorder::boNone:
        break;
    case TDRBorder::boSingle:
        DrawBevel(painter, viewRect, frameBlack, frameBlack, kFrameEnds);
        lastPenColor_ = frameBlack;
        break;
    case TDRBorder::boRaised:
        DrawBevel(painter, viewRect, highlight, shadow, kFrameEnds);
        lastPenColor_ = shadow;
        break;
    case TDRBorder::boLowered:
        DrawBevel(painter, viewRect, shadow, highlight, kFrameEnds);
        lastPenColor_ = highlight;
        break;
    }

    if (lines_) {
        const int sx = geometry.SeamX(), sy = geometry.SeamY();
        // Flat lines run only between months, two of them for three columns, and stop one pixel
        // inside the view's edges to leave the frame whole.
        if (!ctl3D_ || border_ == TDRBorder::boSingle) {
            painter.setPen(lineColor);
            for (int k = 1; k < numColumns_; ++k)
                painter.drawLine(k * monthWidth_ + sx, 1, k * monthWidth_ + sx, viewHeight - 2);
            for (int k = 1; k < geometry.BlockRows(); ++k)
                painter.drawLine(1, k * monthHeight_ + sy - 1, viewWidth - 2, k * monthHeight_ + sy - 1);
            lastPenColor_ = lineColor;
        } else {
            // Each month gets its own bevel, with the light colour first only in a raised view; a
            // lowered view or one without a border starts with the shadow.
            const bool raised = border_ == TDRBorder::boRaised;
            for (int r = 1; r <= geometry.BlockRows(); ++r) {
                for (int c = 1; c <= numColumns_; ++c) {
                    const int left = (c - 1) * monthWidth_ + sx;
                    const int top = (r - 1) * monthHeight_ + sy;
                    DrawBevel(painter, QRect(left, top, monthWidth_, monthHeight_), raised ? highlight : shadow,
                              raised ? shadow : highlight, kFrameEnds);
                }
            }
            lastPenColor_ = raised ? shadow : highlight;
            // Without a border the view's rim is painted over in the background colour, which also
            // becomes the marker's outline colour.
            if (border_ == TDRBorder::boNone) {
                DrawBevel(painter, viewRect, background, background, kFrameEnds);
                lastPenColor_ = background;
            }
        }
    }

    for (int month = 1; month <= 12; ++month)
        drawMonth(painter, geometry, month, geometry.BlockOrigin(month));
    // The painter has to let go of the picture before the marker writes to its pixels directly.
    painter.end();
    stale_ = false;
    drawnBackground_ = background.rgb();
    drawnHighlight_ = highlight.rgb();
    drawnShadow_ = shadow.rgb();

    if (marker_) {
        // The new picture has no marker on it yet. Clearing marker_ first makes toggleMarker count
        // this as switching on; otherwise it would draw the marker and then forget it.
        const auto corners = *marker_;
        marker_.reset();
        toggleMarker(corners);
    }
    // Called last, when the picture is complete and no longer marked stale.
    if (renderSink())
        renderSink()(*this);
}

void TDRYearCal::drawMonth(QPainter &painter, const YearGeometry &geometry, int month, ViewPoint origin)
{
    const QFontMetrics fontMetrics(font());
    // Texts are placed by the top of their line, as the layout measures them.
    const auto drawText = [&](int x, int y, const QString &text, const QColor &color) {
        painter.setPen(PaintedColor(color));
        painter.drawText(x, y + fontMetrics.ascent(), text);
    };
    const int contentWidth = geometry.ContentWidth();
    const QString name = QString::fromStdString(locale_.longMonthNames[month - 1]);
    if (displayYear_) {
        const QString yearText = QString::number(year_);
        // The year ends at the right edge of the content: with a content width of 100 and a text
        // 24 wide it starts at 76. Without the year, a name 40 wide is centred from 30.
        drawText(origin.x + contentWidth - fontMetrics.horizontalAdvance(yearText), origin.y, yearText,
                 monthColor_);
        drawText(origin.x, origin.y, name, monthColor_);
    } else {
        drawText(origin.x + (contentWidth - fontMetrics.horizontalAdvance(name)) / 2, origin.y, name,
                 monthColor_);
    }

    for (int k = 0; k < 7; ++k) {
        const QString dayName = QString::fromStdString(locale_.shortDayNames[k]);
        drawText(geometry.ColumnAnchor(origin.x, k), origin.y + geometry.RowPitch(), dayName.left(1),
                 weekColor_);
    }

    const int firstWeekday = DayOfWeek(year_, month, 1);
    // Weekdays count from 1 for Sunday to 7 for Saturday. The colour is that of the day about to
    // be drawn; the end of the loop chooses it for the day after.
    QColor color = firstWeekday == 1 ? sundayColor_ : firstWeekday == 7 ? saturdayColor_ : fontColor_;
    const int days = YearViewDaysInMonth[month - 1];
    for (int n = 1; n <= days; ++n) {
        // Replaces the weekday's colour for this one number, as the next is chosen afresh below.
        if (curYear_ == year_ && curMonth_ == month && curDay_ == n)
            color = curDayColor_;
        const ViewPoint at = geometry.DayNumberPosition(origin, firstWeekday, n);
        drawText(at.x, at.y, QString::number(n), color);
        // In a month that starts on a Wednesday (4), day 3 falls in column (2 + 3) % 7 = 5,
        // Friday, so day 4 gets the Saturday colour; day 4 falls in column 6, so day 5 gets the
        // Sunday colour.
        const int column = (n - 1 + firstWeekday - 1) % 7;
        if (column == 6)
            color = sundayColor_;
        else
            color = column + 1 == 6 ? saturdayColor_ : fontColor_;
    }
}

bool TDRYearCal::pictureIsCurrent() const
{
    if (stale_ || picture_.devicePixelRatio() != devicePixelRatioF()
        || picture_.deviceIndependentSize().toSize() != size())
        return false;
    // After midnight the picture is out of date although no setter ran, because the current day
    // has its own colour.
    const Date today = clock_.Today();
    if (today.year != curYear_ || today.month != curMonth_ || today.day != curDay_)
        return false;
    const QPalette &colors = palette();
    return Color().rgb() == drawnBackground_ && colors.color(QPalette::Light).rgb() == drawnHighlight_
        && colors.color(QPalette::Dark).rgb() == drawnShadow_;
}

void TDRYearCal::paintEvent(QPaintEvent *)
{
    // Changes only mark the picture stale, so the setters a window runs one
    // after another cost one drawing, here; an exposure with nothing changed
    // shows the picture as it is, unless the day or the colours moved on.
    if (!pictureIsCurrent())
        render();
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void TDRYearCal::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        remeasure();
    QWidget::changeEvent(event);
}

bool TDRYearCal::anyPressHandler() const
{
    // A press does nothing unless one of these three signals is connected: no selection, focus
    // move or marker. A connection to OnMouseUp alone does not count.
    return isSignalConnected(QMetaMethod::fromSignal(&TDRYearCal::OnMouseDown))
        || isSignalConnected(QMetaMethod::fromSignal(&TDRYearCal::OnClick))
        || isSignalConnected(QMetaMethod::fromSignal(&TDRYearCal::OnDblClick));
}

void TDRYearCal::toggleMarker(const std::array<ViewPoint, 4> &corners)
{
    // Corner 0 is the top left and corner 2 the bottom right; the other two follow from them.
    const int left = corners[0].x, top = corners[0].y, right = corners[2].x, bottom = corners[2].y;
    // The fill with the background colour, then the outline with the pen the
    // painting left; the same twice gives the picture back.
    XorRect(picture_, left, top, right, bottom, Color());
    // The four strips never overlap, since a pixel flipped twice with one colour would lose its
    // outline. For corners (10, 20) and (30, 40), the top and bottom strips take x from 10 to 30,
    // and the sides take y from 21 to 39.
    XorRect(picture_, left, top, right + 1, top + 1, lastPenColor_);
    XorRect(picture_, left, bottom, right + 1, bottom + 1, lastPenColor_);
    XorRect(picture_, left, top + 1, left + 1, bottom, lastPenColor_);
    XorRect(picture_, right, top + 1, right + 1, bottom, lastPenColor_);
    // On release, corners refers to the value inside marker_ itself, so it must not be read after
    // the reset.
    if (marker_)
        marker_.reset();
    else
        marker_ = corners;
    update();
}

void TDRYearCal::press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position)
{
    if (!anyPressHandler())
        return;
    const YearGeometry geometry(metrics());
    const MonthAndDay hit = geometry.DateAtPoint(position.x(), position.y(), year_, YearViewDaysInMonth);
    // The date is made before anything is stored, so if this throws, the selection, focus and
    // marker stay as they were.
    const Date date = EncodeDate(year_, hit.month, hit.day);
    selectedDate_ = QDate(date.year, date.month, date.day);
    setFocusDate(selectedDate_);
    // A second toggle would erase the marker, so a left press while one is showing leaves it where
    // it is.
    if (button == Qt::LeftButton && !marker_)
        toggleMarker(geometry.MarkerPolygon(date.year, date.month, date.day));
    emit OnMouseDown(button, modifiers, position.x(), position.y(), selectedDate_);
}

void TDRYearCal::mousePressEvent(QMouseEvent *event)
{
    afterDoubleClick_ = false;
    Guarded(this, [&] { press(event->button(), event->modifiers(), event->position().toPoint()); });
}

void TDRYearCal::mouseDoubleClickEvent(QMouseEvent *event)
{
    Guarded(this, [&] {
        // Set before the signal, so that the release ending the double click does not emit OnClick
        // again. OnDblClick comes ahead of press and so carries the date selected by an earlier
        // press.
        afterDoubleClick_ = true;
        emit OnDblClick(selectedDate_);
        press(event->button(), event->modifiers(), event->position().toPoint());
    });
}

void TDRYearCal::mouseReleaseEvent(QMouseEvent *event)
{
    Guarded(this, [&] {
        // A release outside the view is no click, though it still removes the marker and emits
        // OnMouseUp.
        const bool clicked = event->button() == Qt::LeftButton && !afterDoubleClick_
            && rect().contains(event->position().toPoint());
        afterDoubleClick_ = false;
        if (clicked)
            emit OnClick(selectedDate_);
        // The marker goes after OnClick and before OnMouseUp, so a handler of OnClick still finds
        // it on the picture.
        if (event->button() == Qt::LeftButton && marker_)
            toggleMarker(*marker_);
        emit OnMouseUp(event->button(), event->modifiers(), event->position().toPoint().x(),
                       event->position().toPoint().y(), selectedDate_);
    });
}

} // namespace morvane
