// How a picture is going to be shown. A metafile is played only as large as
// it shows there; the other formats decode whole and keep only the part
// that shows, so the memory a picture holds is bounded by its view.
#pragma once

#include <QSize>
#include <QTransform>

namespace morvane {

struct PictureView {
    enum Fit {
        kWhole,      // the whole picture at its own size
        kCentreCut,  // unscaled and centred in box, cut at its edges
        kScaledDown, // scaled down, keeping its shape, to fit in box
    };
    Fit fit = kWhole;
    QSize box;

    static PictureView CentredIn(QSize box) { return {kCentreCut, box}; }
    static PictureView ScaledInto(QSize box) { return {kScaledDown, box}; }

    // The part of a picture of size full that shows, as an image size and
    // the mapping of the whole picture's pixels onto it.
    QSize shownSize(QSize full, QTransform &fullToShown) const;
};

} // namespace morvane
