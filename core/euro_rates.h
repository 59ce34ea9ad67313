// The twelve national currencies of the euro area and their fixed rates,
// in the order of the calculator's currency list.
#pragma once

#include <array>

namespace morvane {

struct Currency {
    const char *item; // text of the list item (UTF-8)
    double rate;      // units for one euro
};

inline constexpr std::array<Currency, 12> CurrencyRates{{
    {"Peseta Esp", 166.386},
    {"Chelín Aus", 13.7603},
    {"Dracma Gri", 340.75},
    {"Escudo Por", 200.482},
    {"Florín Hol", 2.20371},
    {"Franco Bel", 40.3399},
    {"Franco Fra", 6.55957},
    {"Franco Lux", 40.3399},
    {"Libra Irl", 0.787564},
    {"Lira Ita", 1936.27},
    {"Marco Ale", 1.95583},
    {"Marco Fin", 5.94573},
}};

} // namespace morvane
