// Fusion's push-button panel drawn from one narrow slice per height. Fusion
// renders each panel (three antialiased rounded rectangles) into an image per
// button size; but between its rounded corners the panel is the same in every
// column (a vertical gradient, straight edges), so one slice a few pixels wide
// holds all of it: its corner columns are drawn as they are and its middle
// column repeats across the width.
#pragma once

#include <QCache>
#include <QImage>
#include <QProxyStyle>

namespace morvane {

class ButtonPanelStyle : public QProxyStyle {
public:
    // Columns kept from each side of the slice. Fusion's corners (radius 2 at
    // a half-pixel offset, antialiased, the inner line one pixel further in)
    // reach 4 columns in; 6 leaves a margin.
    static constexpr int kCornerColumns = 6;
    static constexpr int kSliceWidth = 2 * kCornerColumns + 1;

    // Over a style of its own, made by name: QApplication::setStyle deletes
    // the style it replaces, so the application's instance cannot be the base.
    explicit ButtonPanelStyle(const QString &baseStyleName);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

    // Slices kept at the moment, for tests to see which panels were sliced.
    int CachedSliceCount() const { return slices_.count(); }

private:
    // What Fusion's own image cache tells panels apart by, but the width.
    struct SliceKey {
        uint state;
        int direction;
        qint64 palette;
        int height;
        uint features; // a push button's: default, flat
        qreal applicationPixelRatio; // the ratio Fusion renders its images at
        bool operator==(const SliceKey &other) const;
        friend size_t qHash(const SliceKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.state, key.direction, key.palette, key.height, key.features,
                              key.applicationPixelRatio);
        }
    };

    bool DrawFromSlice(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    const QImage *Slice(const QStyleOption *option, const QWidget *widget) const;

    // Room for every height and state the calculator shows at start; a slice
    // is a few pixels wide, so each is small.
    mutable QCache<SliceKey, QImage> slices_{12};
};

// Puts ButtonPanelStyle over the application's style when that is Fusion and
// leaves any other style alone. Call once the application object exists and
// before any widget. True when it did.
bool InstallButtonPanelStyle();

} // namespace morvane
