#include "shell/platform/x11_tray_icon.h"

#ifdef MORVANE_HAVE_XCB
#include "shell/platform/x11_client.h"
#include "shell/platform/x11_tray_selection.h"
#endif

#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cstdlib>

namespace morvane {

namespace {
// The side tray hosts commonly give an icon, asked for when it enters; a host
// may give it another, and the icon is drawn at what it gives.
constexpr int kIconSide = 22;
} // namespace

X11TrayIcon::X11TrayIcon(const QIcon &icon)
    // Not a window the user opens: the program neither marks it for the
    // taskbar nor activates it, and the window manager leaves it alone.
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint), icon_(icon)
{
    setObjectName(QStringLiteral("X11TrayIcon"));
    setAttribute(Qt::WA_QuitOnClose, false); // the program's end does not wait for it
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMinimumSize(kIconSide, kIconSide);
    resize(kIconSide, kIconSide);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11TrayIcon::~X11TrayIcon()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11TrayIcon::Possible()
{
#ifdef MORVANE_HAVE_XCB
    return X11Connection() != nullptr;
#else
    return false;
#endif
}

void X11TrayIcon::Dock()
{
#ifdef MORVANE_HAVE_XCB
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return;
    // The selection is looked up once: a new host takes the same one.
    if (selection_ == XCB_ATOM_NONE) {
        const X11TraySelection tray = WatchTraySelection(connection);
        root_ = tray.root;
        selection_ = tray.selection;
    }
    X11TraySelection tray;
    tray.root = root_;
    tray.selection = selection_;
    const xcb_window_t owner = TraySelectionOwner(connection, tray);
    // Offered to this host already, it has the icon or is taking it.
    if (owner == XCB_WINDOW_NONE || owner == host_)
        return;
    host_ = owner;
    embedded_ = false;
    background_ = QPixmap();
    hide();
    // The size asked for is the one Qt gives the window as its minimum, in
    // the X server's pixels. The window is not mapped here: a host that
    // reparents a mapped window sees it unmapped on the way, and some then
    // give it a 1-pixel slot and never look again. The host maps it.
    RequestTrayDock(connection, owner, xcb_window_t(winId()), qRound(kIconSide * devicePixelRatioF()));
#endif
}

bool X11TrayIcon::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
#ifdef MORVANE_HAVE_XCB
    if (eventType != "xcb_generic_event_t" || !internalWinId())
        return false;
    const auto window = xcb_window_t(internalWinId());
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAP_NOTIFY && reinterpret_cast<const xcb_map_notify_event_t *>(event)->window == window
        && embedded_ && background_.isNull())
        update(); // shown in the tray: its background can be read now
    if (type != XCB_REPARENT_NOTIFY)
        return false;
    const auto *reparent = reinterpret_cast<const xcb_reparent_notify_event_t *>(event);
    if (reparent->window != window)
        return false;
    embedded_ = reparent->parent != root_;
    background_ = QPixmap();
    backgroundRefused_ = false; // another parent may take it
    if (embedded_) {
        // In the tray: shown at once, before Qt reads the host's map of the
        // window, which Qt would take for a show of its own. A host may have
        // sized the window already, before Qt learns of it: that size is
        // taken, or Qt's show would put back its own.
        xcb_connection_t *connection = X11Connection();
        const auto cookie = xcb_get_geometry(connection, window);
        if (xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(connection, cookie, nullptr)) {
            resize((QSizeF(geometry->width, geometry->height) / devicePixelRatioF()).toSize());
            std::free(geometry);
        }
        show();
    } else {
        // The tray host went away and the X server put the icon back on the
        // root window, where it must not stay; the next host asks it in again.
        host_ = 0;
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
    }
#else
    (void)eventType;
    (void)message;
#endif
    return false; // Qt follows the window's moves too
}

QPixmap X11TrayIcon::TrayBackground()
{
#ifdef MORVANE_HAVE_XCB
    xcb_connection_t *connection = X11Connection();
    if (!connection || !embedded_ || backgroundRefused_ || !screen())
        return {};
    // The window takes its parent's background, which the X server then
    // draws in it, and that is read back. A parent of another depth refuses
    // it, and the window's own background colour serves.
    const auto window = xcb_window_t(internalWinId());
    const uint32_t parentRelative = XCB_BACK_PIXMAP_PARENT_RELATIVE;
    const xcb_void_cookie_t set =
        xcb_change_window_attributes_checked(connection, window, XCB_CW_BACK_PIXMAP, &parentRelative);
    if (xcb_generic_error_t *error = xcb_request_check(connection, set)) {
        std::free(error);
        backgroundRefused_ = true; // not asked again at every paint
        return {};
    }
    xcb_clear_area(connection, 0, window, 0, 0, 0, 0);
    return screen()->grabWindow(WId(window));
#else
    return {};
#endif
}

void X11TrayIcon::paintEvent(QPaintEvent *)
{
    // Until the window is in the tray, and shown there, nothing can be read.
    if (background_.isNull())
        background_ = TrayBackground();
    QPainter painter(this);
    if (background_.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawPixmap(rect(), background_);
    icon_.paint(&painter, rect());
}

void X11TrayIcon::resizeEvent(QResizeEvent *event)
{
    background_ = QPixmap(); // the tray gave another size
    QWidget::resizeEvent(event);
}

void X11TrayIcon::mousePressEvent(QMouseEvent *event)
{
    switch (event->button()) {
    case Qt::LeftButton:
        emit activated(QSystemTrayIcon::Trigger);
        break;
    case Qt::MiddleButton:
        emit activated(QSystemTrayIcon::MiddleClick);
        break;
    case Qt::RightButton:
        emit activated(QSystemTrayIcon::Context);
        if (menu_)
            menu_->popup(event->globalPosition().toPoint());
        break;
    default:
        break;
    }
}

void X11TrayIcon::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit activated(QSystemTrayIcon::DoubleClick);
}

} // namespace morvane
