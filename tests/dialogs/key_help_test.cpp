#include "dialogs/key_help.h"
#include "dialogs/key_help_text.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvane {
namespace {

std::string JoinedWithCrLf(const std::vector<std::string> &lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : "\r\n") + lines[i];
    return text;
}

const std::vector<std::string> kOperatorLines = {
    "Teclas Asignadas a los operadores:",
    " ",
    "  C    Borrar",
    "  Q    Raíz Cuadrada",
    "  V    Inverso",
    "  O    Coseno",
    "   I     Seno",
    "  T    Tangente",
    " @    Número Pi",
    "  #    Signo  - , +",
    "  €    Conversión Pesetas a Euros",
    "  P    Conversión Euros a Pesetas",
};

const std::vector<std::string> kMemoryAndCalendarLines = {
    "  D    Sumar a la Memoria",  "  F    Restar a la Memoria", "  R    Recordar Memoria",
    "  E    Borrar Memoria",      "  M   Calendario Mensual",   "  A    Calendario Anual",
    "  S    Avanzar Rápido",      "  A    Avanzar",             "  T    Retroceder Rápido",
    "  R    Retroceder",
};

TEST(KeyHelpText, ColumnsAreTheKeyListsJoinedWithCrLf)
{
    EXPECT_EQ(std::string(kKeyHelpOperators), JoinedWithCrLf(kOperatorLines));
    EXPECT_EQ(std::string(kKeyHelpMemoryAndCalendars), JoinedWithCrLf(kMemoryAndCalendarLines));
}

TEST(KeyHelpDialog, LabelsHoldTheColumnsAndShowOneLinePerKey)
{
    QWidget owner;
    auto *help = new TFAyuda(&owner);
    help->show();
    EXPECT_EQ(help->windowTitle(), QStringLiteral(" Función de las Teclas"));

    struct Row {
        const char *label;
        const char *text;
        int lines;
    };
    for (const Row row : {Row{"Label1", kKeyHelpOperators, 12}, Row{"Label2", kKeyHelpMemoryAndCalendars, 10}}) {
        SCOPED_TRACE(row.label);
        auto *label = help->findChild<QLabel *>(QString::fromLatin1(row.label));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text().toUtf8().toStdString(), row.text);
        // CR LF breaks the line once: no empty line between keys, none run together.
        const int lineHeight = label->fontMetrics().lineSpacing();
        const int textHeight = label->heightForWidth(label->width()) > 0 ? label->heightForWidth(label->width())
                                                                          : label->sizeHint().height();
        EXPECT_GE(textHeight, row.lines * lineHeight - 2);
        EXPECT_LT(textHeight, (row.lines + 1) * lineHeight);
        EXPECT_LE(textHeight, label->height()); // nothing cut off at the bottom
    }
}

} // namespace
} // namespace morvane
