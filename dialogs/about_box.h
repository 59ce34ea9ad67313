// The options and about dialog: the two clock options (seconds, 24-hour
// time), which change the settings in memory and the calculator's clock at
// once, and the program's name, version, notices and links. Modeless.
#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QPushButton;

namespace morvane {

struct AppState;
class BevelPanel;
class DigitalClock;
class LinkLabel;

class TDAboutBox : public QDialog {
    Q_OBJECT

public:
    // `clock` is the owner's clock, or null when there is none to switch.
    TDAboutBox(QWidget *owner, AppState &state, DigitalClock *clock);

    // Every state change of a box runs its handler, by the user or by program.
    void ChecksegClick();
    void Check24hClick();
    // A click on the panel around a box toggles the box.
    void PanelsegClick();
    void Panel24hClick();
    // "Aceptar": releases the dialog, as its close box does.
    void FormDestroy();

private:
    void FormCreate();

    AppState &state_;
    QPointer<DigitalClock> clock_;

    BevelPanel *Panel1;
    QLabel *ProductName;
    QLabel *Version;
    BevelPanel *Panel24h;
    QCheckBox *Check24h;
    BevelPanel *Panelseg;
    QCheckBox *Checkseg;
    LinkLabel *ASLink2;
    LinkLabel *ASLink3;
    LinkLabel *ASLink4;
    QPushButton *OKButton;
};

} // namespace morvane
