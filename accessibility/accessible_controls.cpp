/*
 * Gives self-painted controls their accessible interfaces, one creator function each. For a
 * control that shows text, the creator pairs a role with a small reader function inside a
 * template; links and pictures add a press function on top. The template interfaces keep no copy
 * of the text, so an answer reflects the control at the moment of the question. They also cast the
 * widget to its concrete type without a check, so a creator must be handed the kind of widget it
 * is written for.
 */
#include "accessibility/accessible_controls.h"

#include "calendars/year_cal.h"
#include "calendars/year_cal_spoken.h"
#include "controls/decorative_label.h"
#include "controls/digital_clock.h"
#include "controls/focusable_label.h"
#include "controls/link_label.h"
#include "controls/picture_panel.h"

#include <QAccessibleWidget>

namespace morvane {

namespace {

// A widget read by a text of its own; a name set on the widget comes first.
template<typename Widget>
class TextAccessible : public QAccessibleWidget {
public:
    using Reader = QString (*)(const Widget &);
    TextAccessible(QWidget *widget, QAccessible::Role role, Reader reader)
        : QAccessibleWidget(widget, role), reader_(reader)
    {
    }

    // Only Name gives way to a name set on the widget. With "Total" set on a label that shows
    // "12", Name answers "Total" while Value still answers "12". Description, help and the other
    // kinds go to Qt.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name || kind == QAccessible::Value) {
            if (kind == QAccessible::Name && !widget()->accessibleName().isEmpty())
                return widget()->accessibleName();
            return reader_(*static_cast<const Widget *>(widget()));
        }
        return QAccessibleWidget::text(kind);
    }

private:
    // A plain function pointer, so the lambdas passed in by the creators cannot capture anything.
    Reader reader_;
};

// A link or the picture: its one action is a press.
template<typename Widget>
class PressableAccessible : public TextAccessible<Widget> {
public:
    using Press = void (*)(Widget &);
    PressableAccessible(QWidget *widget, QAccessible::Role role,
                        typename TextAccessible<Widget>::Reader reader, Press press)
        : TextAccessible<Widget>(widget, role, reader), press_(press)
    {
    }

    // Replaces the base class's list instead of extending it, so press is the one action offered.
    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
    void doAction(const QString &action) override
    {
        // Any other action name is ignored without falling back to the base class.
        if (action == QAccessibleActionInterface::pressAction())
            press_(*static_cast<Widget *>(this->widget()));
    }

private:
    Press press_;
};

} // namespace

QAccessibleInterface *CreateClockAccessible(QWidget *clock)
{
    // Trimmed so that padding around the time does not become part of the spoken name.
    return new TextAccessible<DigitalClock>(clock, QAccessible::StaticText,
                                            [](const DigitalClock &c) { return c.currentText().trimmed(); });
}

QAccessibleInterface *CreateNoticeAccessible(QWidget *notice)
{
    // Needs no reader: QAccessibleWidget answers Name with the widget's accessible name, which
    // AnnounceNotice sets before the notice is shown.
    return new QAccessibleWidget(notice, QAccessible::Notification);
}

QAccessibleInterface *CreateDecorativeLabelAccessible(QWidget *label)
{
    return new TextAccessible<DecorativeLabel>(label, QAccessible::StaticText,
                                               [](const DecorativeLabel &l) { return l.text(); });
}

QAccessibleInterface *CreateFocusableLabelAccessible(QWidget *label)
{
    return new TextAccessible<FocusableLabel>(label, QAccessible::StaticText,
                                              [](const FocusableLabel &l) { return l.text(); });
}

namespace {
// A caption drawn over its button: the button carries the name, so a screen
// reader is told the caption is not there to read.
class PresentationalAccessible : public QAccessibleWidget {
public:
    explicit PresentationalAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Set whatever the caption's real visibility; the other flags stay as Qt worked them out.
        state.invisible = true;
        return state;
    }
};
} // namespace

QAccessibleInterface *CreateButtonCaptionAccessible(QWidget *caption)
{
    return new PresentationalAccessible(caption);
}

QAccessibleInterface *CreateLinkAccessible(QWidget *link)
{
    return new PressableAccessible<LinkLabel>(
        link, QAccessible::Link, [](const LinkLabel &l) { return l.text(); },
        [](LinkLabel &l) { l.open(); });
}

QAccessibleInterface *CreatePictureAccessible(QWidget *panel)
{
    // Emits the panel's own signal, so a press from a screen reader reaches the same slots as any
    // other activation.
    return new PressableAccessible<PicturePanel>(
        panel, QAccessible::Graphic, [](const PicturePanel &p) { return p.pictureName(); },
        [](PicturePanel &p) { emit p.activated(); });
}

QAccessibleInterface *CreateYearViewAccessible(QWidget *view)
{
    return new TextAccessible<TDRYearCal>(view, QAccessible::StaticText,
                                          [](const TDRYearCal &v) { return SpokenFocusDate(v); });
}

} // namespace morvane
