// The accessible interfaces of the controls we paint ourselves, one creator
// each, for the factory's table.
#pragma once

class QAccessibleInterface;
class QWidget;

namespace morvane {

// The clock: static text whose name is the time now, read when asked.
QAccessibleInterface *CreateClockAccessible(QWidget *clock);
// The decorative label: static text whose name is its text.
QAccessibleInterface *CreateDecorativeLabelAccessible(QWidget *label);
// The focusable label: static text whose name is its text.
QAccessibleInterface *CreateFocusableLabelAccessible(QWidget *label);
// The link label: a link named by its caption that opens on its action.
QAccessibleInterface *CreateLinkAccessible(QWidget *link);
// The face-drawn caption of a button, which the button names.
QAccessibleInterface *CreateButtonCaptionAccessible(QWidget *caption);
// The picture panel: a picture named by its file, "Imagen" for the built-in one,
// whose action changes it.
QAccessibleInterface *CreatePictureAccessible(QWidget *panel);
// A spoken notice: a notification named by its text.
QAccessibleInterface *CreateNoticeAccessible(QWidget *notice);
// The month grid: a table of six weeks, a cell a day, the day names as headers.
QAccessibleInterface *CreateMonthGridAccessible(QWidget *grid);
// The year view: static text named by the date under its focus, which is
// also its value.
QAccessibleInterface *CreateYearViewAccessible(QWidget *view);

} // namespace morvane
