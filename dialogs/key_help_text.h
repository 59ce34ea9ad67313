// The two columns of the key help dialog, UTF-8, lines joined with CR LF;
// every blank is part of the text and lines up the descriptions on screen.
#pragma once

namespace morvane {

// Keys of the calculator's operators. The pesetas-to-euros conversion is on
// "€" (AltGr+E on Spanish keyboards): "E" itself clears the memory.
inline constexpr const char kKeyHelpOperators[] =
    "Teclas Asignadas a los operadores:\r\n"
    " \r\n"
    "  C    Borrar\r\n"
    "  Q    Raíz Cuadrada\r\n"
    "  V    Inverso\r\n"
    "  O    Coseno\r\n"
    "   I     Seno\r\n"
    "  T    Tangente\r\n"
    " @    Número Pi\r\n"
    "  #    Signo  - , +\r\n"
    "  €    Conversión Pesetas a Euros\r\n"
    "  P    Conversión Euros a Pesetas";

// Memory keys and the calendar openers of the calculator, then the
// navigation keys of the two calendar windows.
inline constexpr const char kKeyHelpMemoryAndCalendars[] =
    "  D    Sumar a la Memoria\r\n"
    "  F    Restar a la Memoria\r\n"
    "  R    Recordar Memoria\r\n"
    "  E    Borrar Memoria\r\n"
    "  M   Calendario Mensual\r\n"
    "  A    Calendario Anual\r\n"
    "  S    Avanzar Rápido\r\n"
    "  A    Avanzar\r\n"
    "  T    Retroceder Rápido\r\n"
    "  R    Retroceder";

} // namespace morvane
