#include "dialogs/key_help.h"

#include "controls/bevel_panel.h"
#include "look/pixel_font.h"
#include "controls/error_box.h"
#include "dialogs/dialog_window.h"
#include "dialogs/key_help_text.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace morvane {
namespace {

QLabel *HelpColumn(QWidget *parent, const char *name, const char *text, const QRect &place, bool wrap)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText); // keeps every blank; CR LF breaks the line
    label->setText(QString::fromUtf8(text));
    label->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 19));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wrap);
    label->setGeometry(place);
    return label;
}

} // namespace

TFAyuda::TFAyuda(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FAyuda"));
    PrepareDialogWindow(this, QStringLiteral(" Función de las Teclas"), 650, 380);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 16));

    Bevel1 = new BevelPanel(BevelPanel::Bevel::Lowered, BevelPanel::Bevel::None, this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(8, 6, 635, 330);

    Label1 = HelpColumn(this, "Label1", kKeyHelpOperators, QRect(21, 30, 300, 288), true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/dialogs/key_help.png")));
    Image1->setGeometry(354, 27, 32, 32);
    Image1->setAccessibleName(QStringLiteral("Teclado"));

    Label2 = HelpColumn(this, "Label2", kKeyHelpMemoryAndCalendars, QRect(409, 78, 211, 240), false);
    // Sized to its text: Liberation Sans, used where MS Sans Serif is missing,
    // runs wider than the box was laid out for; the longest line still ends
    // inside the frame.
    Label2->resize(Label2->sizeHint().expandedTo(Label2->size()));

    Button1 = new QPushButton(QStringLiteral("Aceptar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(260, 342, 92, 31);
    Button1->setDefault(true);
    ConnectGuarded(Button1, &QPushButton::clicked, this, &TFAyuda::Button1Click);
}

void TFAyuda::Button1Click()
{
    close();
}

} // namespace morvane
