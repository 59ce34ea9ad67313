#include "controls/window_placement.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace morvane {

namespace {

QMargins FrameOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry(), client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// The frame the window manager gives: known for a window once it is on
// screen; before that, that of another window of ours that already is.
QMargins ExpectedFrame(const QWidget *window)
{
    if (window->isVisible())
        return FrameOf(window);
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && other->windowType() == window->windowType()) {
            const QMargins margins = FrameOf(other);
            if (!margins.isNull())
                return margins;
        }
    }
    return {};
}

// Once the window is about to appear its frame is known on some platforms
// (offscreen, and X11 where the window manager answers in time): moves it
// inside its screen's available area if that frame reaches out of it.
class FitWhenShown : public QObject {
public:
    explicit FitWhenShown(QWidget *window) : QObject(window), window_(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            if (const QScreen *screen = window_->screen()) {
                const QRect frame = window_->frameGeometry();
                const QRect fitted = FitInside(frame, screen->availableGeometry());
                if (fitted != frame)
                    window_->move(fitted.topLeft());
            }
            deleteLater();
        }
        return false;
    }

private:
    QWidget *window_;
};

int FitAxis(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

QScreen *ScreenFor(const QWidget *origin)
{
    if (origin && origin->isVisible() && origin->screen())
        return origin->screen();
    if (QScreen *underMouse = QGuiApplication::screenAt(QCursor::pos()))
        return underMouse;
    return QGuiApplication::primaryScreen();
}

QRect FitInside(const QRect &frame, const QRect &area)
{
    return {FitAxis(frame.left(), frame.width(), area.left(), area.width()),
            FitAxis(frame.top(), frame.height(), area.top(), area.height()), frame.width(), frame.height()};
}

QPoint OnScreen(const QScreen *screen, const QPoint &fromScreenCorner)
{
    return screen ? screen->geometry().topLeft() + fromScreenCorner : fromScreenCorner;
}

void PlaceWindow(QWidget *window, QScreen *screen, const QPoint &topLeft, PlacedCorner corner)
{
    const QMargins frame = ExpectedFrame(window);
    const QPoint clientOffset(frame.left(), frame.top());
    QRect outer(corner == PlacedCorner::Frame ? topLeft : topLeft - clientOffset, window->size().grownBy(frame));
    if (screen) {
        window->setScreen(screen);
        outer = FitInside(outer, screen->availableGeometry());
    }
    if (!window->isVisible())
        new FitWhenShown(window);
    // move() places the frame, setGeometry() the client area.
    if (corner == PlacedCorner::Frame)
        window->move(outer.topLeft());
    else
        window->setGeometry(QRect(outer.topLeft() + clientOffset, window->size()));
}

} // namespace morvane
