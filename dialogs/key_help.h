// The key help dialog: the keyboard keys of the calculator and of the two
// calendar windows, in two columns. Modeless; freed when closed.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace morvane {

class BevelPanel;

class TFAyuda : public QDialog {
    Q_OBJECT

public:
    explicit TFAyuda(QWidget *owner);

    // "Aceptar": releases the dialog, as its close box does.
    void Button1Click();

private:
    BevelPanel *Bevel1;
    QLabel *Label1;
    QLabel *Image1;
    QLabel *Label2;
    QPushButton *Button1;
};

} // namespace morvane
