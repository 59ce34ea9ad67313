/*
 * Builds the about dialog and lets the user change two clock options in it. The constructor
 * creates the widgets, connects the handlers and then runs FormCreate, which loads the stored
 * options into the check boxes. A toggle, from the box itself or from the panel around it, reaches
 * one handler per option, which updates the settings in memory and the clock, if the dialog was
 * given one. Changes take effect at once, so the button only closes the window.
 */
#include "dialogs/about_box.h"

#include "accessibility/accessible_names.h"
#include "controls/bevel_panel.h"
#include "look/fixed_colours.h"
#include "look/pixel_font.h"
#include "controls/digital_clock.h"
#include "controls/error_box.h"
#include "controls/link_label.h"
#include "look/readable_colour.h"
#include "core/app_state.h"
#include "dialogs/dialog_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QPushButton>

namespace morvane {
namespace {

const QString kFormFont = QStringLiteral("MS Sans Serif");
const QString kClockHint = QStringLiteral("Seleccione las opciones para el Reloj");
const QString kLinkHint = QStringLiteral("si me quieres escribir");

// What a screen reader says for the pictures; their tooltips stay their descriptions.
constexpr SpokenName kSpokenNames[] = {
    {"RxGIFAnimator2", "Cronómetro"},
    {"RxGIFAnimator1", "Reloj"},
    {"Image4", "Bandera de España"},
    {"Image3", "Bandera de la Unión Europea"},
    {"Image5", "Mapa de Europa"},
    {"Image2", "Moneda de un euro"},
};

// Without a colour the label keeps its palette, since a default QColor is invalid. No layout sizes
// these labels, so adjustSize fits each to its text; callers then move it or, as Description does,
// replace the size.
QLabel *TextLabel(QWidget *parent, const char *name, const QString &text, const QFont &font,
                  const QColor &color = QColor())
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    if (color.isValid())
        SetFixedColour(label, QPalette::WindowText, color);
    label->adjustSize();
    return label;
}

// A description under a link: small text, wrapped inside a fixed box.
QLabel *Description(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    // TextLabel leaves the label as wide as its unwrapped text; setGeometry below replaces that
    // with the fixed box, and text that needs more room is cut off.
    QLabel *label = TextLabel(parent, name, text, PixelFont(kFormFont, 11));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setGeometry(place);
    return label;
}

QLabel *Picture(QWidget *parent, const char *name, const QString &resource, const QPoint &place,
                const QString &hint)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    const QPixmap pixmap(resource);
    label->setPixmap(pixmap);
    // The label takes the picture's own size, so nothing is scaled. A resource that does not load
    // gives a null pixmap of size 0 by 0, and nothing shows.
    label->setGeometry(QRect(place, pixmap.size()));
    label->setToolTip(hint);
    return label;
}

// A small looping animation; its GIF sets its own slow frame rate.
QLabel *Animation(QWidget *parent, const char *name, const QString &resource, const QRect &place)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setToolTip(kClockHint);
    // setMovie does not take ownership, so the label is the movie's parent and deletes it.
    auto *movie = new QMovie(resource, QByteArray(), label);
    label->setMovie(movie);
    movie->start();
    return label;
}

LinkLabel *Link(QWidget *parent, const char *name, const QString &caption, const char *address,
                const QPoint &place)
{
    auto *link = new LinkLabel(caption, parent);
    link->setObjectName(QString::fromLatin1(name));
    link->setUrl(QUrl(QString::fromLatin1(address)));
    link->setToolTip(kLinkHint);
    link->move(place);
    return link;
}

// A panel holding one clock option's check box.
BevelPanel *OptionPanel(QWidget *parent, const char *panelName, const QPoint &place, const char *boxName,
                        const QString &caption, QCheckBox *&box)
{
    auto *panel = new BevelPanel(BevelPanel::Bevel::Raised, BevelPanel::Bevel::None, parent);
    panel->setObjectName(QString::fromLatin1(panelName));
    panel->setGeometry(QRect(place, QSize(190, 47)));
    // The box is the panel's child, so its place (14, 12) counts from the panel's corner. It goes
    // back through the reference parameter because the dialog connects signals of both box and
    // panel.
    box = new QCheckBox(caption, panel);
    box->setObjectName(QString::fromLatin1(boxName));
    box->setFont(PixelFont(QStringLiteral("Arial"), 21));
    box->setChecked(true);
    box->adjustSize();
    box->move(14, 12);
    return panel;
}

BevelPanel *Line(QWidget *parent, const char *name, int y)
{
    auto *line = new BevelPanel(BevelPanel::Bevel::Lowered, BevelPanel::Bevel::None, parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setGeometry(6, y, 497, 2);
    return line;
}

} // namespace

TDAboutBox::TDAboutBox(QWidget *owner, AppState &state, DigitalClock *clock)
    : QDialog(owner), state_(state), clock_(clock)
{
    setObjectName(QStringLiteral("DAboutBox"));
    PrepareDialogWindow(this, QStringLiteral("Acerca de Morvane"), 517, 546);
    setFont(PixelFont(kFormFont, 16));

    // Texts and pictures are children of Panel1 and count their places from its corner. OKButton
    // belongs to the dialog and sits below the panel's end at 4 + 501 = 505.
    Panel1 = new BevelPanel(BevelPanel::Bevel::Lowered, BevelPanel::Bevel::Raised, this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(4, 4, 509, 501);

    ProductName = TextLabel(Panel1, "ProductName", QStringLiteral("Morvane"), PixelFont(kFormFont, 19, true),
                            colours::kBlue);
    ProductName->move(114, 16);
    Animation(Panel1, "RxGIFAnimator2", QStringLiteral(":/dialogs/stopwatch.gif"), QRect(67, 24, 23, 31));
    Version = TextLabel(Panel1, "Version", QStringLiteral("Version 1.2    2002"), font());
    Version->move(116, 40);
    TextLabel(Panel1, "Author", QStringLiteral("Programa de los desarrolladores de Morvane"), font())
        ->move(33, 68);

    Picture(Panel1, "Image4", QStringLiteral(":/dialogs/flag_es.png"), QPoint(33, 91), QStringLiteral("España"));
    Picture(Panel1, "Image3", QStringLiteral(":/dialogs/flag_eu.png"), QPoint(63, 91),
            QStringLiteral("Unión Europea"));
    // Kept in a variable because Image5 is placed from this label's right edge, which depends on
    // the font: an edge at 294 puts the map at 302. The label must be moved first.
    QLabel *region = TextLabel(Panel1, "Label2", QStringLiteral("Hecho en España, en la zona euro"), font());
    region->move(95, 91);
    Picture(Panel1, "Image5", QStringLiteral(":/dialogs/map_europe.png"), QPoint(region->geometry().right() + 8, 91),
            QStringLiteral("Europa"));

    Line(Panel1, "Bevel2", 129);

    Panel24h = OptionPanel(Panel1, "Panel24h", QPoint(23, 140), "Check24h", QStringLiteral("24 Horas"), Check24h);
    Animation(Panel1, "RxGIFAnimator1", QStringLiteral(":/dialogs/clock.gif"), QRect(236, 147, 32, 32));
    Panelseg = OptionPanel(Panel1, "Panelseg", QPoint(293, 140), "Checkseg", QStringLiteral("Ver Segundos"),
                           Checkseg);

    TextLabel(Panel1, "Label7", QStringLiteral("Visite Usted mis Interesantes Webs"), PixelFont(kFormFont, 19, true),
              colours::kMaroon)
        ->move(96, 199);

    ASLink2 = Link(Panel1, "ASLink2", QStringLiteral("Banco Central Europeo"), "https://www.ecb.europa.eu/",
                   QPoint(18, 227));
    Description(Panel1, "Label3",
                QStringLiteral("El Banco Central Europeo publica los tipos de cambio de referencia del euro y "
                               "los tipos de conversión irrevocables de las doce monedas nacionales a las que "
                               "sustituyó: la peseta, el marco alemán, el franco francés, la lira italiana, el "
                               "florín neerlandés, el franco belga, el chelín austriaco, el escudo portugués, la "
                               "libra irlandesa, el marco finlandés, el franco luxemburgués y el dracma griego."),
                QRect(12, 248, 484, 65));

    ASLink3 = Link(Panel1, "ASLink3", QStringLiteral("Calendario gregoriano"),
                   "https://es.wikipedia.org/wiki/Calendario_gregoriano", QPoint(18, 323));
    // The box is 16 high, room for one line, so the wrapping that Description turned on is turned
    // off again.
    Description(Panel1, "Label5",
                QStringLiteral("Reglas e historia del calendario que siguen los calendarios mensual y anual."),
                QRect(12, 343, 484, 16))
        ->setWordWrap(false);

    ASLink4 = Link(Panel1, "ASLink4", QStringLiteral("El euro"), "https://es.wikipedia.org/wiki/Euro",
                   QPoint(18, 365));
    Picture(Panel1, "Image2", QStringLiteral(":/dialogs/euro.png"), QPoint(7, 390),
            QStringLiteral("Valor de un Euro"));
    Description(Panel1, "Label4",
                QStringLiteral("Un euro vale 166,386 pesetas. Los tipos de conversión quedaron fijados el 31 de "
                               "diciembre de 1998 (el del dracma griego, el 19 de junio de 2000), y los billetes "
                               "y las monedas en euros circulan desde el 1 de enero de 2002."),
                QRect(40, 387, 457, 39));

    Line(Panel1, "Bevel3", 436);
    Description(Panel1, "Notice",
                QStringLiteral("Condiciones de uso: Morvane se ofrece tal cual, sin garantía de ningún tipo, y "
                               "puede usarse y copiarse libremente. Compruebe con su banco los importes que vaya "
                               "a pagar o cobrar. Los sitios enlazados son de sus titulares, que fijan sus "
                               "propias condiciones."),
                QRect(12, 446, 484, 48));

    OKButton = new QPushButton(QStringLiteral("Aceptar"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(198, 511, 92, 31);
    OKButton->setDefault(true);
    // Runs once the pictures exist with their object names. kSpokenNames uses those same names, so
    // a picture renamed above needs its entry renamed too.
    NameControls(this, kSpokenNames);

    // Connected only after the boxes have their first state (both checked), so
    // that FormCreate's changes run the handlers as clicks would.
    ConnectGuarded(Checkseg, &QCheckBox::toggled, this, &TDAboutBox::ChecksegClick);
    ConnectGuarded(Check24h, &QCheckBox::toggled, this, &TDAboutBox::Check24hClick);
    // A click on a panel only toggles its box, so both ways end in the box's toggled signal.
    ConnectGuarded(Panelseg, &BevelPanel::clicked, this, &TDAboutBox::PanelsegClick);
    ConnectGuarded(Panel24h, &BevelPanel::clicked, this, &TDAboutBox::Panel24hClick);
    ConnectGuarded(OKButton, &QPushButton::clicked, this, &TDAboutBox::FormDestroy);

    Guarded(this, [this] { FormCreate(); });
}

// setChecked emits toggled only on a change. The boxes start checked, so a stored false runs the
// handler, which writes the same value back and passes it to the clock; a stored true runs nothing
// and leaves the clock as it is.
void TDAboutBox::FormCreate()
{
    Checkseg->setChecked(state_.settings.ClockShowSeconds);
    Check24h->setChecked(state_.settings.Clock24Hour);
}

// Changes the flag and its line in OptionsList, in memory only; nothing here writes the file.
// Without a clock only the settings change.
void TDAboutBox::ChecksegClick()
{
    const bool on = Checkseg->isChecked();
    state_.settings.SetClockShowSeconds(on);
    if (clock_)
        clock_->setShowSeconds(on);
}

void TDAboutBox::Check24hClick()
{
    const bool on = Check24h->isChecked();
    state_.settings.SetClock24Hour(on);
    // The clock's switch has the opposite sense: 24 hours on means twelve-hour off.
    if (clock_)
        clock_->setTwelveHour(!on);
}

void TDAboutBox::PanelsegClick()
{
    // The toggled signal runs ChecksegClick, so calling it here too would apply the option twice.
    Checkseg->toggle();
}

void TDAboutBox::Panel24hClick()
{
    Check24h->toggle();
}

void TDAboutBox::FormDestroy()
{
    // QDialog treats a close as a rejection, but the options keep their new values, which the
    // handlers have already stored.
    close();
}

} // namespace morvane
