// The drawing state of a metafile being played (mapping, pens, brushes,
// fonts, text settings, saved states) over a QPainter on a QImage. The EMF
// and WMF players decode records and call these.
#pragma once

#include "pictures/metafile_budget.h"
#include "pictures/metafile_clip.h"
#include "pictures/metafile_path.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <QTransform>

#include <map>
#include <tuple>
#include <variant>
#include <vector>

namespace morvane {

struct GdiPen {
    Qt::PenStyle style = Qt::SolidLine;
    double width = 0; // logical units; 0 draws one pixel wide
    QColor color = Qt::black;
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    std::vector<double> dashes; // a pen's own dash pattern, logical units, dash first
};

struct GdiBrush {
    Qt::BrushStyle style = Qt::SolidPattern;
    QColor color = Qt::white;
};

struct GdiFont {
    double height = 0; // logical units; negative: character height, positive: cell height
    double escapement = 0; // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    unsigned charset = 1; // the system's default
    QString face;
};

// One run of text and how to lay it out.
struct TextRun {
    QPointF reference;
    QString text;
    std::vector<double> advances; // logical units from each character to the next; empty: the font's
    unsigned options = 0;         // ETO_OPAQUE, ETO_CLIPPED
    QRectF rect;                  // logical units: the opaque or clipping rectangle
};

// Objects a metafile can create; the ones it cannot use take a slot all the same.
using GdiObject = std::variant<std::monostate, GdiPen, GdiBrush, GdiFont>;

GdiPen MakeGdiPen(unsigned style, double width, unsigned colorRef);
GdiBrush MakeGdiBrush(unsigned style, unsigned colorRef, unsigned hatch);
QColor ColorFromRef(unsigned colorRef);

class MetafileCanvas {
public:
    enum StretchMode { kHalftone = 4 }; // the others copy pixels without smoothing
    enum MapMode { kText = 1, kLoMetric, kHiMetric, kLoEnglish, kHiEnglish, kTwips, kIsotropic, kAnisotropic };

    // deviceToImage maps the metafile's device units onto the image; every
    // drawing call is charged to budget, and once it is spent nothing more
    // is drawn.
    MetafileCanvas(QSize size, const QTransform &deviceToImage, QSizeF devicePixelsPerMm, MetafileBudget &budget);

    void setMapMode(unsigned mode);
    void setWindowOrg(QPointF origin) { state_.windowOrg = origin; }
    void setWindowExt(QSizeF extent);
    void setViewportOrg(QPointF origin) { state_.viewportOrg = origin; }
    void setViewportExt(QSizeF extent);
    void setWorldTransform(const QTransform &transform);
    void modifyWorldTransform(const QTransform &transform, unsigned mode);

    void setTextColor(unsigned colorRef) { state_.textColor = ColorFromRef(colorRef); }
    void setBackgroundColor(unsigned colorRef) { state_.backgroundColor = ColorFromRef(colorRef); }
    void setBackgroundMode(unsigned mode) { state_.opaqueBackground = mode == 2; }
    void setTextAlign(unsigned align) { state_.textAlign = align; }
    void setPolyFillMode(unsigned mode) { state_.fillRule = mode == 2 ? Qt::WindingFill : Qt::OddEvenFill; }
    void setStretchMode(unsigned mode) { state_.smoothBitmaps = mode == kHalftone; }
    void setMiterLimit(double limit);
    unsigned charset() const { return state_.font.charset; }

    void select(const GdiObject &object);
    void selectStockObject(unsigned index);

    void saveState();
    void restoreState(int which);

    void moveTo(QPointF point);
    void lineTo(QPointF point);
    void rectangle(QPointF corner1, QPointF corner2);
    void roundRectangle(QPointF corner1, QPointF corner2, QSizeF corner);
    void ellipse(QPointF corner1, QPointF corner2);
    void polygon(const QPolygonF &points);
    void polyline(const QPolygonF &points, bool fromPosition);
    void polyPolygon(const std::vector<QPolygonF> &polygons);
    void polyPolyline(const std::vector<QPolygonF> &polylines);
    void polyBezier(const QPolygonF &points, bool fromPosition);
    void textOut(QPointF reference, const QString &text) { textOut(TextRun{reference, text, {}, 0, {}}); }
    void textOut(const TextRun &run);

    // Paths: between beginPath and endPath the drawing calls above add to
    // the path instead of drawing; fill, stroke or clip use it up.
    void beginPath();
    void endPath() { path_.end(); }
    void abortPath() { path_.abort(); }
    void closeFigure();
    void fillPath() { paintPath(true, false); }
    void strokePath() { paintPath(false, true); }
    void strokeAndFillPath() { paintPath(true, true); }
    void widenPath();

    // Clipping; modes are MetafileClip::Mode.
    void selectClipPath(unsigned mode);
    void intersectClipRect(const QRectF &logical);
    void excludeClipRect(const QRectF &logical);
    void selectClipRegion(const std::vector<QRectF> &deviceRects, unsigned mode);
    void offsetClip(QPointF logical);

    // Draws the part source of bitmap (in its pixels) into the logical
    // rectangle target, mirrored where target's width or height is negative.
    void stretchBitmap(const QRectF &target, const QImage &bitmap, const QRectF &source);

    // Whether the budget ran out: the picture is incomplete.
    bool exhausted() const { return budget_.exhausted(); }

    QImage finish();

private:
    struct State {
        unsigned mapMode = kText;
        QPointF windowOrg{0, 0};
        QSizeF windowExt{1, 1};
        QPointF viewportOrg{0, 0};
        QSizeF viewportExt{1, 1};
        QTransform world;
        GdiPen pen;
        GdiBrush brush;
        GdiFont font;
        QColor textColor = Qt::black;
        QColor backgroundColor = Qt::white;
        bool opaqueBackground = true;
        unsigned textAlign = 0;
        Qt::FillRule fillRule = Qt::OddEvenFill;
        bool smoothBitmaps = false;
        double miterLimit = 10;
        QPointF position{0, 0};
        MetafileClip clip;
    };

    // A font as the picture asks for it, at a pixel size.
    struct FontKey {
        QString face;
        int pixelSize;
        bool cellHeight;
        int weight;
        bool italic, underline, strikeOut;
        bool operator<(const FontKey &o) const
        {
            return std::tie(face, pixelSize, cellHeight, weight, italic, underline, strikeOut)
                   < std::tie(o.face, o.pixelSize, o.cellHeight, o.weight, o.italic, o.underline, o.strikeOut);
        }
    };
    struct MadeFont {
        QFont font;
        QFontMetricsF metrics;
        double cell; // for a height given as the whole cell: that cell's height; else 0
        // The characters' height for a request of `requested` pixels.
        double pixels(double requested) const { return cell > 0 ? requested * requested / cell : requested; }
    };
    // The selected font at requested pixels high, made once per picture;
    // null once the budget is spent.
    const MadeFont *madeFont(double requested);

    QTransform logicalToImage() const;
    bool prepareShape(bool filled);
    bool affordShape(const QRectF &bounds, std::size_t points, double outline);
    QPen pen(const QTransform &transform, bool inPixels) const;
    // Gives the painter the clip in force, charged to the budget when it changes.
    void applyClip();
    // Combines region (picture pixels) with the clip once the budget affords it.
    void combineClip(const QPainterPath &region, unsigned mode);
    QPainterPath toImage(const QRectF &logical) const;
    // Adds a closed shape in logical units to the path; false outside a path.
    bool addToPath(const QPainterPath &logical);
    void paintPath(bool fill, bool stroke);

    QImage image_;
    QPainter painter_;
    QTransform deviceToImage_;
    QSizeF devicePixelsPerMm_;
    State state_;
    std::vector<State> saved_;
    MetafileBudget &budget_;
    MetafilePath path_;
    int appliedClip_ = 0; // which clip the painter has (MetafileClip's serial)
    std::map<FontKey, MadeFont> fonts_;
};

} // namespace morvane
