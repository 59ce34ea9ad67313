/*
 * Checks the key help against the engine's own key tables, so that a key added or moved there
 * fails here until the help describes it. The expected columns are written out line by line and
 * compared whole with the help's constants. HelpEntries() then parses those same lines into keys
 * and descriptions, and each row of kEngineButtons and kWindowKeys is looked up among them, with
 * kButtonLines and kWindowLines supplying the words expected. The last test opens TFAyuda and
 * measures its labels to see that the text breaks into the right number of lines.
 */
#include "core/engine_buttons.h"
#include "core/utf8.h"
#include "dialogs/key_help.h"
#include "dialogs/key_help_text.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace morvane {
namespace {

// Puts the separator before each line but the first, so the result has no CR LF at its end, and an
// empty list gives an empty string.
std::string JoinedWithCrLf(const std::vector<std::string> &lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : "\r\n") + lines[i];
    return text;
}

// The uneven blanks belong to the expected text, because the joined column is compared exactly.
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

// A and R each stand here twice with different meanings, and T also appears among the operators,
// so a key alone does not identify a line.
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

// What the help says of each key of the engine's tables.
struct ButtonLine {
    EngineButtonId button;
    const char *description;
};
// Matched to the engine's rows by button id, not by key: the key comes from the engine's table, so
// a reassigned key is looked up under its new character.
const ButtonLine kButtonLines[] = {
    {EngineButtonId::ButtonC, "Borrar"},
    {EngineButtonId::Raiz, "Raíz Cuadrada"},
    {EngineButtonId::invs, "Inverso"},
    {EngineButtonId::coss, "Coseno"},
    {EngineButtonId::Sins, "Seno"},
    {EngineButtonId::Tans, "Tangente"},
    {EngineButtonId::Pis, "Número Pi"},
    {EngineButtonId::ButtonSign, "Signo  - , +"},
    {EngineButtonId::BEuro, "Conversión Pesetas a Euros"},
    {EngineButtonId::BPeseta, "Conversión Euros a Pesetas"},
    {EngineButtonId::masm, "Sumar a la Memoria"},
    {EngineButtonId::Menosm, "Restar a la Memoria"},
    {EngineButtonId::mr, "Recordar Memoria"},
    {EngineButtonId::Mc, "Borrar Memoria"},
};

struct WindowLine {
    // The member function serves as the window's identity; it is compared and not called.
    void (CalculatorHost::*open)();
    const char *description;
};
const WindowLine kWindowLines[] = {
    {&CalculatorHost::OpenMonthly, "Calendario Mensual"},
    {&CalculatorHost::OpenAnnual, "Calendario Anual"},
};

// Keys the help leaves out: the number and arithmetic keys type what their
// buttons show, and "?" is the key that opens this help.
const std::u32string kUnlistedKeys = U"0123456789.+-*/%=?";

// Each line of both columns that starts with a key: the key, then blanks,
// then what it does.
std::multimap<char32_t, std::string> HelpEntries()
{
    // A multimap, since a key may have several lines: R gives both "Recordar Memoria" and
    // "Retroceder".
    std::multimap<char32_t, std::string> entries;
    for (const std::vector<std::string> *column : {&kOperatorLines, &kMemoryAndCalendarLines}) {
        for (const std::string &text : *column) {
            // Decoded so that one index is one character; "€" takes three bytes in UTF-8 and would
            // otherwise be cut apart.
            const std::u32string line = Utf8Decode(text);
            const std::size_t key = line.find_first_not_of(U' ');
            // A key must be a single character followed by a blank. "Teclas Asignadas..." fails
            // because "e" follows the "T", and the line " " has no character to find.
            if (key == std::u32string::npos || key + 1 >= line.size() || line[key + 1] != U' ')
                continue; // a title or a blank line
            const std::size_t what = line.find_first_not_of(U' ', key + 1);
            if (what == std::u32string::npos)
                continue;
            std::string description;
            // Only the blanks before the description are dropped: "  #    Signo  - , +" yields the
            // key "#" and "Signo  - , +" with its inner blanks.
            for (char32_t c : line.substr(what))
                description += Utf8(c);
            entries.emplace(line[key], description);
        }
    }
    return entries;
}

TEST(KeyHelpText, ListsEveryKeyOfTheButtonAndWindowTablesWithWhatItDoes)
{
    const std::multimap<char32_t, std::string> entries = HelpEntries();
    // An ASSERT inside this lambda leaves only the lambda, so the loops below go on and report the
    // other keys too.
    auto expectListed = [&entries](char32_t key, const char *description, const std::string &what) {
        SCOPED_TRACE(what + " on " + Utf8(key));
        // Has to come before the null check, as the number and arithmetic keys have no description
        // in kButtonLines.
        if (kUnlistedKeys.find(key) != std::u32string::npos)
            return;
        ASSERT_NE(description, nullptr) << "a key of the tables that the help does not describe";
        bool described = false;
        std::string listed;
        const auto [first, last] = entries.equal_range(key);
        for (auto entry = first; entry != last; ++entry) {
            // One matching line is enough: for T, "Tangente" passes although "Retroceder Rápido"
            // is listed as well. All lines found are collected for the failure message.
            described = described || entry->second == description;
            listed += " \"" + entry->second + "\"";
        }
        EXPECT_TRUE(described) << "the help's lines for the key:" << listed;
    };

    for (const EngineButton &row : kEngineButtons) {
        const auto line = std::find_if(std::begin(kButtonLines), std::end(kButtonLines),
                                       [&row](const ButtonLine &l) { return l.button == row.id; });
        expectListed(row.key, line == std::end(kButtonLines) ? nullptr : line->description, row.name);
    }
    for (const WindowKey &windowKey : kWindowKeys) {
        const auto line = std::find_if(std::begin(kWindowLines), std::end(kWindowLines),
                                       [&windowKey](const WindowLine &l) { return l.open == windowKey.open; });
        expectListed(windowKey.key, line == std::end(kWindowLines) ? nullptr : line->description,
                     "window key");
    }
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
        // Lines in the column, counting the title and the blank line of the operators.
        int lines;
    };
    for (const Row row : {Row{"Label1", kKeyHelpOperators, 12}, Row{"Label2", kKeyHelpMemoryAndCalendars, 10}}) {
        SCOPED_TRACE(row.label);
        auto *label = help->findChild<QLabel *>(QString::fromLatin1(row.label));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text().toUtf8().toStdString(), row.text);
        // CR LF breaks the line once: no empty line between keys, none run together.
        const int lineHeight = label->fontMetrics().lineSpacing();
        // heightForWidth() is not positive for a label without word wrap; the size hint then gives
        // the height of the text.
        const int textHeight = label->heightForWidth(label->width()) > 0 ? label->heightForWidth(label->width())
                                                                          : label->sizeHint().height();
        // With a line spacing of 15, twelve lines must measure from 178 to 194 pixels: a lost line
        // falls below the range and an extra one reaches 195.
        EXPECT_GE(textHeight, row.lines * lineHeight - 2);
        EXPECT_LT(textHeight, (row.lines + 1) * lineHeight);
        EXPECT_LE(textHeight, label->height()); // nothing cut off at the bottom
    }
}

} // namespace
} // namespace morvane
