#include "calculator/calculator_window.h"

#include "artwork/button_art.h"
#include "calculator/calculator_layout.h"
#include "calculator/clipboard_keys.h"
#include "calculator/date_refresh.h"
#include "core/date_panel_text.h"
#include "calculator/key_characters.h"
#include "calendars/annual_calendar.h"
#include "calendars/monthly_calendar.h"
#include "accessibility/accessible_names.h"
#include "accessibility/announce.h"
#include "controls/bevel_panel.h"
#include "controls/button_caption.h"
#include "look/construction_font.h"
#include "controls/decorative_label.h"
#include "look/fixed_colours.h"
#include "look/pixel_font.h"
#include "controls/digital_clock.h"
#include "look/etched_bevel.h"
#include "controls/error_box.h"
#include "controls/focusable_label.h"
#include "controls/link_label.h"
#include "controls/open_picture_dialog.h"
#include "pictures/picture_decode.h"
#include "pictures/picture_loader.h"
#include "controls/picture_panel.h"
#include "look/readable_colour.h"
#include "controls/sized_items_combo_box.h"
#include "controls/window_placement.h"
#include "core/clipboard_text.h"
#include "core/engine_buttons.h"
#include "core/errors.h"
#include "core/euro_rates.h"
#include "core/settings.h"
#include "dialogs/about_box.h"
#include "dialogs/key_help.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <string>

namespace morvane {

namespace {

constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint |
                                         Qt::WindowCloseButtonHint;

constexpr int kCurrencyItemHeight = 22;

// What a screen reader says for the controls that show a picture or no
// caption; their tooltips stay their descriptions.
constexpr SpokenName kSpokenNames[] = {
    {"Raiz", "Raíz cuadrada"},
    {"Precision", "Decimales"},
    {"BEuro", "Pesetas a euros"},
    {"BPeseta", "Euros a pesetas"},
    {"ValEuro", "Valor del euro"},
    {"ComEuro", "Moneda"},
    {"SpeedButton2", "Ayuda de las teclas"},
    {"SpeedButton1", "Opciones y acerca de"},
};

const char *const kSearchCaption = "Buscador";
const char *const kSearchAddress = "https://duckduckgo.com/";

void SetColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void SetTextIfChanged(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

QToolButton *MakeArtButton(ButtonArt picture, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(ButtonArtIcon(picture));
    button->setIconSize(ButtonArtSize(picture));
    // A click never gives a picture button the focus: a rate being typed
    // stays in its field. Tab still reaches it, and Space presses it.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// Push buttons press on Enter while they have the focus, as in a dialog.
QPushButton *MakePushButton(const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setAutoDefault(true);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QLineEdit *MakeLineEdit(const QFont &font, QWidget *parent)
{
    QLineEdit *edit;
    {
        const ConstructionFont building(font);
        edit = new QLineEdit(parent);
    }
    edit->setFont(font);
    return edit;
}

} // namespace

TCalculator::TCalculator(QWidget *controlWindow, AppState &state)
    : QWidget(controlWindow, kWindowFlags),
      endProgram([] { QCoreApplication::quit(); }),
      choosePicture(&ChoosePictureFile),
      controlWindow_(controlWindow),
      state_(state),
      engine_(*this, state.locale.decimalSeparator, state.MemoryValue, state.settings.EuroRate)
{
    setObjectName(QStringLiteral("Calculator"));
    setWindowTitle(QStringLiteral(" Morvane y Zevuvavidivaz 1.2"));
    setFixedSize(kClientWidth, kClientHeight);
    QScreen *screen = ScreenFor(controlWindow);
    PlaceWindow(this, screen, OnScreen(screen, QPoint(248, 140)));
    setFont(PixelFont(QStringLiteral("Arial"), 35, true));

    DecodeStartPicture();
    BuildDisplay();
    BuildKeypad();
    BuildFunctionButtons();
    BuildEuroRow();
    BuildLowerArea();
    NameControls(this, kSpokenNames);

    engine_.ClearCalculator();
    fecha();
    new DateRefresh(this, state_.clock, [this] { fecha(); });
    // MemoryValue is already 0: constructing the engine emptied it.
    ValEuro->setText(QString::fromStdString(engine_.EuroRateText()));
    if (!state_.settings.ClockShowSeconds)
        RxClock1->setShowSeconds(false);
    if (!state_.settings.Clock24Hour)
        RxClock1->setTwelveHour(true);
    ShowStartPicture();

    ButtonEq->setFocus();
    if (qApp)
        qApp->installEventFilter(this);
}

TCalculator::~TCalculator()
{
    if (qApp)
        qApp->removeEventFilter(this);
    StoreSliderPosition();
    // The calendars and dialogs opened from here go first, before the
    // controls (the clock) that a dialog may point at.
    QList<QPointer<QWidget>> windows;
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            windows.append(child);
    }
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
}

void TCalculator::BuildDisplay()
{
    DisplayPanel = new BevelPanel(Bevel::Raised, Bevel::Raised, this);
    DisplayPanel->setObjectName(QStringLiteral("DisplayPanel"));
    DisplayPanel->setGeometry(1, 0, 472, 71);
    SetColour(DisplayPanel, QPalette::Window, colours::kFrameGrey);

    Panel3 = new BevelPanel(Bevel::Lowered, Bevel::None, DisplayPanel);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(13, 13, 450, 46);
    // The display itself is light on the grey frame.
    SetColour(Panel3, QPalette::Window, palette().color(QPalette::Button));

    resultLabel = new FocusableLabel(QStringLiteral("0"), Panel3);
    resultLabel->setObjectName(QStringLiteral("resultLabel"));
    resultLabel->setGeometry(0, 1, 445, 44);
    resultLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Tab reaches the display, for a screen reader to read it there; Enter
    // on it gives "=" as on the "=" button, where the focus usually is.
}

void TCalculator::BuildKeypad()
{
    MainPanel = new BevelPanel(Bevel::Raised, Bevel::Lowered, this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    MainPanel->setGeometry(6, 74, 463, 231);

    for (const EtchPlace &place : kKeypadBevels) {
        auto *bevel = new EtchedBevel(place.shape, place.cut, MainPanel);
        bevel->setGeometry(place.left, place.top, place.width, place.height);
    }

    for (const KeypadKey &key : kKeypadKeys) {
        const EngineButton &row = EngineButtonRow(key.id);
        QPushButton *button = MakePushButton(QString::fromUtf8(key.caption), MainPanel);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setGeometry(key.left, key.top, key.width, key.height);
        button->setProperty("Tag", static_cast<int>(row.key));
        if (*key.tooltip)
            button->setToolTip(QString::fromUtf8(key.tooltip));
        // Out of the tab order, but a click still gives the focus.
        if (key.id != kTabStopKey)
            button->setFocusPolicy(Qt::ClickFocus);
        ConnectGuarded(button, &QPushButton::clicked, this,
                       [this, button] { CalcButtonClick(button); });
        if (key.id == EngineButtonId::ButtonEq)
            ButtonEq = button;
        if (key.id == EngineButtonId::ButtonC)
            SetFixedColour(button, QPalette::ButtonText, colours::kBlue, QPalette::Button);
    }
}

void TCalculator::BuildFunctionButtons()
{
    Precision = new QSlider(Qt::Vertical, MainPanel);
    Precision->setObjectName(QStringLiteral("Precision"));
    Precision->setGeometry(407, 6, 36, 113);
    Precision->setRange(kMinDecimals, kMaxDecimals);
    Precision->setSingleStep(1);
    Precision->setPageStep(2);
    Precision->setTickPosition(QSlider::TicksRight);
    Precision->setTickInterval(1);
    // 0 decimals at the top, and the arrow keys move the handle the way they point.
    Precision->setInvertedAppearance(true);
    Precision->setInvertedControls(true);
    Precision->setValue(2);
    Precision->setToolTip(QStringLiteral("Númeo de Decimales"));
    // SetPrecision blocks this signal, so only the user's moves reach it.
    ConnectGuarded(Precision, &QSlider::valueChanged, this, &TCalculator::PrecisionChange);

    Panel1 = new BevelPanel(Bevel::Raised, Bevel::Lowered, MainPanel, 2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(400, 129, 52, 91);

    for (const FunctionButton &function : kFunctionButtons) {
        const EngineButton &row = EngineButtonRow(function.id);
        QWidget *parent = function.parent == ButtonParent::MainPanel ? static_cast<QWidget *>(MainPanel)
                                                                     : Panel1;
        QAbstractButton *button =
            function.picture == ButtonArt::None
                ? static_cast<QAbstractButton *>(
                      MakePushButton(QString::fromUtf8(function.caption), parent))
                : MakeArtButton(function.picture, parent);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setGeometry(function.left, function.top, function.width, function.height);
        button->setToolTip(QString::fromUtf8(function.tooltip));
        ConnectGuarded(button, &QAbstractButton::clicked, this,
                       [this, pressed = &row] { PressEngineButton(engine_, *pressed); });
    }
}

void TCalculator::BuildEuroRow()
{
    const QFont rowFont = PixelFont(QStringLiteral("Arial"), 19, true);

    ValEuro = MakeLineEdit(rowFont, this);
    ValEuro->setObjectName(QStringLiteral("ValEuro"));
    ValEuro->setGeometry(8, 312, 100, 30);
    ValEuro->setToolTip(QStringLiteral("Valor asociado al Euro"));

    // "€" and the month share a size that nothing else has: both are drawn
    // through the face of the window's font.
    Label2 = new DecorativeLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(116, 311, 16, 34);
    Label2->setShadowLength(0);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label2->setTextColor(colours::kBlue);
    Label2->setFontThroughFaceOf(PixelFont(QStringLiteral("Arial"), 29, true), font());
    Label2->setText(QString(QChar(0x20AC)));

    ComEuro = new SizedItemsComboBox(this);
    ComEuro->setObjectName(QStringLiteral("ComEuro"));
    ComEuro->setGeometry(139, 312, 137, 30);
    ComEuro->setFont(rowFont);
    ComEuro->setEditable(false);
    for (const Currency &currency : CurrencyRates)
        ComEuro->addItem(QString::fromUtf8(currency.item));
    // The open list's items are 22 pixels high.
    for (int i = 0; i < ComEuro->count(); ++i)
        ComEuro->setItemData(i, QSize(0, kCurrencyItemHeight), Qt::SizeHintRole);
    ComEuro->setCurrentIndex(-1);
    // activated: the user's choice only, never a change made by the program.
    ConnectGuarded(ComEuro, &QComboBox::activated, this, &TCalculator::ComEuroChange);

    const QFont clipboardFont = PixelFont(QStringLiteral("Arial"), 16, true);
    BitCopiar = MakePushButton(QStringLiteral("Copiar"), this);
    BitCopiar->setObjectName(QStringLiteral("BitCopiar"));
    BitCopiar->setGeometry(286, 312, 90, 30);
    BitCopiar->setFont(clipboardFont);
    BitCopiar->setIcon(ButtonArtIcon(ButtonArt::Copy));
    ConnectGuarded(BitCopiar, &QPushButton::clicked, this, &TCalculator::BitCopiarClick);

    BitPegar = MakePushButton(QStringLiteral("Pegar"), this);
    BitPegar->setObjectName(QStringLiteral("BitPegar"));
    BitPegar->setGeometry(379, 312, 90, 30);
    BitPegar->setFont(clipboardFont);
    BitPegar->setIcon(ButtonArtIcon(ButtonArt::Paste));
    ConnectGuarded(BitPegar, &QPushButton::clicked, this, &TCalculator::BitPegarClick);

    auto *rowLine = new EtchedBevel(EtchShape::TopLine, Bevel::Lowered, this);
    rowLine->setGeometry(1, 351, 472, 6);
}

void TCalculator::BuildLowerArea()
{
    RxClock1 = new DigitalClock(state_.locale, this);
    RxClock1->setTimeSource(state_.clock);
    RxClock1->setObjectName(QStringLiteral("RxClock1"));
    RxClock1->setGeometry(6, 364, 178, 45);
    RxClock1->setFont(PixelFont(QStringLiteral("Arial"), 35, true));
    SetFixedColour(RxClock1, QPalette::WindowText, colours::kNavy);

    SpeedButton2 = MakeArtButton(ButtonArt::KeyHelp, this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setGeometry(204, 369, 36, 36);
    SpeedButton2->setToolTip(QStringLiteral("Teclado"));
    ConnectGuarded(SpeedButton2, &QToolButton::clicked, this, &TCalculator::SpeedButton2Click);

    SpeedButton1 = MakeArtButton(ButtonArt::Options, this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(241, 369, 36, 36);
    SpeedButton1->setToolTip(QStringLiteral("Opciones y Acerca de ..."));
    ConnectGuarded(SpeedButton1, &QToolButton::clicked, this, &TCalculator::SpeedButton1Click);

    auto *pictureFrame = new EtchedBevel(EtchShape::Box, Bevel::Raised, this);
    pictureFrame->setGeometry(294, 372, 177, 166);

    Image1 = new PicturePanel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(QRect(QPoint(297, 375), PicturePanel::kSize));
    Image1->setToolTip(QStringLiteral("Dble. Click Cabiar Imagen"));
    ConnectGuarded(Image1, &PicturePanel::doubleClicked, this, &TCalculator::Image1Click);
    ConnectGuarded(Image1, &PicturePanel::activated, this, &TCalculator::Image1Click);

    dia = new DecorativeLabel(this);
    dia->setObjectName(QStringLiteral("dia"));
    dia->setGeometry(47, 400, 76, 79);
    // The day number is drawn through the face of the window's font.
    dia->setFontThroughFaceOf(PixelFont(QStringLiteral("Arial"), 64, true), font());
    dia->setShadowColor(colours::kShadowGrey);
    dia->setShadowLength(4);
    dia->setOutlineColor(colours::kYellow);
    dia->setTextColor(palette().color(QPalette::WindowText));
    dia->setAutoSize(true);
    dia->setToolTip(QStringLiteral("Día del Mes"));

    Label1 = new QLabel(QStringLiteral("Buscar Información"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(157, 419, 127, 17);
    Label1->setFont(PixelFont(QStringLiteral("Arial"), 15, false));
    // Widened to its caption where the font found for Arial runs wider than 127 px.
    Label1->resize(std::max(Label1->width(), Label1->sizeHint().width()), Label1->height());

    ASLink1 = new LinkLabel(QString::fromLatin1(kSearchCaption), this);
    ASLink1->setObjectName(QStringLiteral("ASLink1"));
    // Through the face of the label above it, where both fonts find the same.
    ASLink1->setFontThroughFaceOf(PixelFont(QStringLiteral("MS Sans Serif"), 16, false), Label1->font());
    ASLink1->move(155, 437); // it sizes itself to its caption
    ASLink1->setUrl(QUrl(QString::fromLatin1(kSearchAddress)));
    ASLink1->setToolTip(QStringLiteral("Para Buscar y Encontrar"));
    ASLink1->setCursor(Qt::PointingHandCursor);

    DiaSemana = new QLabel(this);
    DiaSemana->setObjectName(QStringLiteral("DiaSemana"));
    DiaSemana->setGeometry(4, 463, 177, 41);
    DiaSemana->setAlignment(Qt::AlignCenter);

    ano = MakePushButton(QString(), this);
    ano->setObjectName(QStringLiteral("ano"));
    ano->setGeometry(182, 466, 104, 34);
    // The year and the month are drawn through the face of the window's font.
    anoCaption = new ButtonCaption(ano);
    anoCaption->setFontThroughFaceOf(PixelFont(QStringLiteral("Arial"), 32, true), font());
    ano->setToolTip(QStringLiteral("Año Actual"));
    ConnectGuarded(ano, &QPushButton::clicked, this, &TCalculator::anoClick);

    mes = MakePushButton(QString(), this);
    mes->setObjectName(QStringLiteral("mes"));
    mes->setGeometry(7, 505, 279, 34);
    mesCaption = new ButtonCaption(mes);
    mesCaption->setFontThroughFaceOf(PixelFont(QStringLiteral("Arial"), 29, true), font());
    mes->setToolTip(QStringLiteral("Mes Actual"));
    ConnectGuarded(mes, &QPushButton::clicked, this, &TCalculator::mesClick);
}

namespace {

// How long the window waits for its start picture before it shows the
// built-in one and takes the start picture when it comes: an ordinary
// picture is ready by then, so it is there at the first paint.
constexpr auto kStartPictureWait = std::chrono::milliseconds(100);

PictureView PanelView()
{
    return PictureView::CentredIn(PicturePanel::kSize);
}

} // namespace

void TCalculator::DecodeStartPicture()
{
    startPictureDeadline_.setRemainingTime(kStartPictureWait);
    if (!state_.settings.PicturePath.empty())
        // The settings keep the file system's bytes: a name need not be UTF-8.
        startPicture_ = std::make_unique<PictureDecode>(QByteArray::fromStdString(state_.settings.PicturePath),
                                                        PanelView());
}

void TCalculator::ShowStartPicture()
{
    if (!startPicture_)
        return;
    auto show = [this] {
        if (!startPicture_)
            return;
        try {
            Image1->setPicture(startPicture_->result().image,
                               QFileInfo(QFile::decodeName(QByteArray::fromStdString(state_.settings.PicturePath))).fileName());
        } catch (const std::exception &) {
            // A picture that went missing or broke since it was chosen: the
            // built-in picture stays, without a message.
        }
        startPicture_.reset();
    };
    // The decode began before the window was built; that time counts.
    if (startPicture_->wait(std::chrono::milliseconds(startPictureDeadline_.remainingTime())))
        show();
    else
        startPicture_->whenDone(this, [this, show] { Guarded(this, show); });
}

void TCalculator::SetPrecision(int decimals)
{
    const QSignalBlocker quiet(Precision);
    Precision->setValue(std::clamp(decimals, kMinDecimals, kMaxDecimals));
}

void TCalculator::CalcButtonClick(QAbstractButton *sender)
{
    if (qobject_cast<QPushButton *>(sender))
        ButtonEq->setFocus(Qt::OtherFocusReason);
    char32_t key = static_cast<char32_t>(sender->property("Tag").toInt() & 0xFF);
    FormKeyPress(key);
}

void TCalculator::FormKeyPress(char32_t &key)
{
    engine_.FormKeyPress(key);
}

void TCalculator::BitCopiarClick()
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(engine_.DisplayText()));
}

void TCalculator::BitPegarClick()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return;
    if (const std::optional<std::string> text = SingleLineText(data->text().toStdString()))
        engine_.Paste(*text);
}

void TCalculator::SpeedButton1Click()
{
    (new TDAboutBox(this, state_, RxClock1))->show();
}

void TCalculator::SpeedButton2Click()
{
    (new TFAyuda(this))->show();
}

void TCalculator::anoClick()
{
    TFCalAnual::OpenOn(this, state_.locale, state_.clock, state_.TodayYear);
}

void TCalculator::mesClick()
{
    TFCalMens::OpenOn(this, state_.locale, state_.clock, state_.TodayYear, state_.TodayMonth);
}

void TCalculator::Image1Click()
{
    // While a chosen picture decodes, the window takes events: a second
    // double click must not open a second dialog.
    if (choosingPicture_)
        return;
    const QScopedValueRollback<bool> choosing(choosingPicture_, true);
    const std::optional<QString> chosen = choosePicture(this, lastChosenPicture_);
    if (chosen) {
        lastChosenPicture_ = *chosen;
        // A file that does not load ends the handler here: nothing is saved.
        // Line 6 of the settings holds one line: a name with a line break
        // would be lost at the next start.
        if (chosen->contains(QLatin1Char('\n')) || chosen->contains(QLatin1Char('\r')))
            throw PictureError("Cannot open file " + chosen->toStdString());
        startPicture_.reset(); // a start picture still decoding is not wanted now
        const QByteArray nativePath = QFile::encodeName(*chosen);
        PictureDecode decode(nativePath, PanelView());
        const std::optional<ShownPicture> picture = AwaitPicture(decode);
        if (!picture)
            return; // the program is ending
        Image1->setPicture(picture->image, QFileInfo(*chosen).fileName());
        state_.settings.SetPicturePath(nativePath.toStdString());
    }
    GuardarOpciones(state_.settings);
}

void TCalculator::ValEuroExit()
{
    if (const auto replacement = engine_.ValEuroExit(ValEuro->text().toStdString())) {
        ValEuro->setText(QString::fromStdString(*replacement));
        SelectRateFieldLater();
    }
}

void TCalculator::SelectRateFieldLater()
{
    // The field drops its selection when it loses the focus, after this
    // handler has run; selecting once that is done keeps the text selected.
    QMetaObject::invokeMethod(ValEuro, &QLineEdit::selectAll, Qt::QueuedConnection);
}

void TCalculator::ComEuroChange(int index)
{
    if (index < 0)
        return;
    try {
        ValEuro->setText(QString::fromStdString(engine_.ComEuroChange(index)));
    } catch (const std::exception &) {
        ValEuro->setText(QString::fromStdString(engine_.EuroRateText()));
        SelectRateFieldLater();
    }
}

void TCalculator::PrecisionChange()
{
    engine_.PrecisionChange();
}

void TCalculator::fecha()
{
    if (controlWindow_ && controlWindow_->isVisible())
        controlWindow_->hide();

    const Date date = state_.clock.Today();
    const QDate today(date.year, date.month, date.day);
    state_.TodayYear = static_cast<std::uint16_t>(today.year());
    state_.TodayMonth = static_cast<std::uint16_t>(today.month());
    state_.TodayDay = static_cast<std::uint16_t>(today.day());

    // Only changed texts are set: setting a text repaints, and a repaint runs this again.
    const QString day = QString::number(today.day());
    if (dia->text() != day)
        dia->setText(day);
    const QColor dayColour =
        today.dayOfWeek() == Qt::Sunday ? colours::kRed : palette().color(QPalette::WindowText);
    if (dia->textColor() != dayColour)
        dia->setTextColor(dayColour);
    anoCaption->setText(QString::number(today.year()));
    mesCaption->setText(QString::fromStdString(MonthButtonCaption(state_.locale, today.month())));
    SetTextIfChanged(DiaSemana,
                     QString::fromStdString(WeekdayCaption(state_.locale, today.dayOfWeek())));
}

bool TCalculator::IsPreviewTarget(QObject *watched) const
{
    if (!watched->isWidgetType())
        return false;
    const auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != this)
        return false;
    // A key press travels from the focused control up to the window when
    // nobody accepts it; it is previewed once, where it starts. The window's
    // own focus child is asked, not the application's focus: an error box
    // opened by the preview holds the latter until after it has closed, while
    // the key is still on its way up.
    const QWidget *focus = focusWidget();
    return widget == (focus ? focus : this);
}

bool TCalculator::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (IsPreviewTarget(watched)) {
            const auto &press = *static_cast<QKeyEvent *>(event);
            // The clipboard keys are never typing. They act as "Copiar" and
            // "Pegar", except in the rate field, which keeps them for its own text.
            const ClipboardKey clipboardKey = ClipboardKeyOf(press);
            if (clipboardKey != ClipboardKey::None) {
                if (watched == ValEuro)
                    break;
                Guarded(this, [&] {
                    if (clipboardKey == ClipboardKey::Copy)
                        BitCopiarClick();
                    else
                        BitPegarClick();
                });
            } else {
                for (char32_t character : KeyCharacters(press))
                    Guarded(this, [&] { FormKeyPress(character); });
                if (watched == resultLabel && (press.key() == Qt::Key_Return || press.key() == Qt::Key_Enter))
                    Guarded(this, [&] { CalcButtonClick(ButtonEq); });
            }
        }
        break;
    case QEvent::FocusOut:
        if (watched == ValEuro) {
            // Leaving the field for another control takes the rate; losing the
            // focus to another window or a popup does not end the typing.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                Guarded(this, [&] { ValEuroExit(); });
        }
        break;
    default:
        break;
    }
    return false; // the key goes on to the focused control
}

void TCalculator::paintEvent(QPaintEvent *)
{
    Guarded(this, [&] { fecha(); });
}

void TCalculator::closeEvent(QCloseEvent *event)
{
    StoreSliderPosition();
    event->accept();
    if (state_.settings.TrayEnabled && state_.TrayAvailable) {
        hide();
        deleteLater();
    } else if (endProgram) {
        // Nothing is saved on this way out.
        endProgram();
    }
}

void TCalculator::StoreSliderPosition()
{
    state_.settings.SetPrecision(Precision->value());
}

void TCalculator::DisplayChanged(const std::string &text)
{
    resultLabel->setText(QString::fromStdString(text));
    // The focus is on a button as a rule, so a screen reader would not
    // read the label's new text by itself.
    AnnounceNotice(this, resultLabel->text());
}

void TCalculator::Beep()
{
    QApplication::beep();
}

int TCalculator::SliderPosition() const
{
    return Precision->value();
}

void TCalculator::StorePrecision(int decimals)
{
    state_.settings.SetPrecision(decimals);
}

void TCalculator::OpenHelp()
{
    SpeedButton2Click();
}

void TCalculator::OpenMonthly()
{
    mesClick();
}

void TCalculator::OpenAnnual()
{
    anoClick();
}

} // namespace morvane
