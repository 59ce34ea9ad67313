// The drawing state of a metafile being played (mapping, pens, brushes,
// fonts, text settings, saved states) over a QPainter on a QImage. The EMF
// and WMF players decode records and call these.
#pragma once

#include "pictures/metafile_budget.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <QTransform>

#include <variant>
#include <vector>

namespace morvane {

struct GdiPen {
    Qt::PenStyle style = Qt::SolidLine;
    double width = 0; // logical units; 0 draws one pixel wide
    QColor color = Qt::black;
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
    QString face;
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

    void select(const GdiObject &object);
    void selectStockObject(unsigned index);

    void saveState();
    void restoreState(int which);

    void moveTo(QPointF point) { state_.position = point; }
    void lineTo(QPointF point);
    void rectangle(QPointF corner1, QPointF corner2);
    void roundRectangle(QPointF corner1, QPointF corner2, QSizeF corner);
    void ellipse(QPointF corner1, QPointF corner2);
    void polygon(const QPolygonF &points);
    void polyline(const QPolygonF &points, bool fromPosition);
    void polyPolygon(const std::vector<QPolygonF> &polygons);
    void polyPolyline(const std::vector<QPolygonF> &polylines);
    void polyBezier(const QPolygonF &points, bool fromPosition);
    void textOut(QPointF reference, const QString &text);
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
        QPointF position{0, 0};
    };

    QTransform logicalToImage() const;
    bool prepareShape(bool filled);
    bool affordShape(const QRectF &bounds, std::size_t points, double outline);

    QImage image_;
    QPainter painter_;
    QTransform deviceToImage_;
    QSizeF devicePixelsPerMm_;
    State state_;
    std::vector<State> saved_;
    MetafileBudget &budget_;
};

} // namespace morvane
