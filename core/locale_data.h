// The user's regional settings, read once at start and handed down as a value,
// so that tests can pin them. Texts are UTF-8; day lists start on Sunday.
#pragma once

#include <array>
#include <string>

namespace morvane {

struct LocaleData {
    char32_t decimalSeparator = U',';
    std::array<std::string, 12> longMonthNames{"enero", "febrero", "marzo", "abril", "mayo", "junio",
                                               "julio", "agosto", "septiembre", "octubre",
                                               "noviembre", "diciembre"};
    std::array<std::string, 7> longDayNames{"domingo", "lunes", "martes", "miércoles",
                                            "jueves", "viernes", "sábado"};
    std::array<std::string, 7> shortDayNames{"dom", "lun", "mar", "mié", "jue", "vie", "sáb"};
    std::string timeSeparator = ":";
    std::string amDesignator = "a. m.";
    std::string pmDesignator = "p. m.";
};

} // namespace morvane
