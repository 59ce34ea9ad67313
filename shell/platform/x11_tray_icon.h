// A tray icon the program embeds in the X11 tray itself (the XEmbed system
// tray protocol), for a desktop where Qt's own icon would go elsewhere. It
// behaves as a QSystemTrayIcon in that tray does: the icon is drawn at the
// size the tray gives it, over the tray's own background; the left button
// reports a click and a double click, the middle button its click, and the
// right button opens the context menu. When a new tray host takes over it is
// asked in again; while no tray holds it, it is hidden. Off X11, or built
// without the xcb headers, it never enters a tray.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

namespace morvane {

class X11TrayIcon : public QWidget, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit X11TrayIcon(const QIcon &icon);
    ~X11TrayIcon() override;

    // Whether the program runs on X11, where such an icon can be embedded.
    static bool Possible();

    void setContextMenu(QMenu *menu) { menu_ = menu; }

    // Asks the tray host of the moment, if there is one, to embed the icon
    // unless it has it already.
    void Dock();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    void activated(QSystemTrayIcon::ActivationReason reason);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // The tray's background where the icon lies, read from the X server.
    QPixmap TrayBackground();

    QIcon icon_;
    QPointer<QMenu> menu_;
    quint32 root_ = 0;
    quint32 selection_ = 0; // the tray selection's atom, once looked up
    quint32 host_ = 0;      // the tray host's window the icon was offered to
    bool embedded_ = false; // inside a tray host's window now
    QPixmap background_;
    bool backgroundRefused_ = false; // the parent's depth differs: the own colour serves
};

} // namespace morvane
