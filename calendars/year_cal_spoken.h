// What a screen reader says of the year view: the date under its focus
// ("sábado, 15 de marzo de 2025"), or the year where no date has the focus.
#pragma once

#include <QString>

namespace morvane {

class TDRYearCal;

QString SpokenFocusDate(const TDRYearCal &view);

} // namespace morvane
