// The year view as a screen reader meets it: named by the date under the
// focus ("sábado, 15 de marzo de 2025"), which is also its value.
#pragma once

namespace morvane {

class TDRYearCal;

// Makes year views speak through their interface (once; the view calls it).
void RegisterYearViewAccessible();

// Tells a listening screen reader that the date under the focus changed.
void AnnounceYearViewFocusDate(TDRYearCal *view);

} // namespace morvane
