#include "look/pixel_font.h"
#include "look/raw_text_line.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace morvane {
namespace {

struct Face {
    const char *name;
    QFont drawn;  // a size already in use
    QFont wanted; // the size drawn through its face
    QStringList texts;
};

QStringList DayNumbers()
{
    QStringList days;
    for (int day = 1; day <= 31; ++day)
        days << QString::number(day);
    return days;
}

QStringList Years()
{
    QStringList years;
    for (int year = 1990; year <= 2060; ++year)
        years << QString::number(year);
    return years;
}

// The faces and texts the calculator draws this way.
std::vector<Face> Faces()
{
    return {
        {"day", PixelFont("Arial", 35, true), PixelFont("Arial", 64, true), DayNumbers()},
        {"year", PixelFont("Arial", 35, true), PixelFont("Arial", 32, true), Years()},
        {"search link", PixelFont("Arial", 15), PixelFont("MS Sans Serif", 16), {"Buscador"}},
    };
}

struct Placement {
    QRect rect;
    Qt::Alignment alignment;
};

// Centred in room to spare and in too little, and from the top left as the
// link draws it; at an odd offset so that a centre falls between pixels.
const Placement kPlacements[] = {
    {QRect(3, 2, 101, 81), Qt::AlignCenter},
    {QRect(5, 7, 20, 19), Qt::AlignCenter},
    {QRect(1, 1, 120, 40), Qt::AlignLeft | Qt::AlignTop},
    {QRect(2, 3, 117, 60), Qt::AlignLeft | Qt::AlignVCenter},
};

QImage Canvas(qreal ratio)
{
    QImage image(QSize(130, 90) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

TEST(RawTextLine, MeasuresAsTheFontsMetrics)
{
    for (const Face &face : Faces()) {
        const QFontMetrics metrics(face.wanted);
        const QRawFont raw = FaceAtSizeOf(face.drawn, face.wanted);
        for (const QString &text : face.texts) {
            const RawTextLine line(raw, text);
            EXPECT_EQ(line.width(), metrics.horizontalAdvance(text)) << face.name << " " << text.toStdString();
            EXPECT_EQ(line.height(), metrics.height()) << face.name;
        }
    }
}

// Where the face puts no ink at a ratio (the 64 px day number from ratio 1.5
// on, with Qt 6.11), FaceDrawnText draws with QPainter instead; the probe's
// own test holds it to what the line draws.
TEST(RawTextLine, DrawsTheSamePixelsAsQPainter)
{
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        for (const Face &face : Faces()) {
            const QRawFont raw = FaceAtSizeOf(face.drawn, face.wanted);
            for (const QString &text : face.texts) {
                const RawTextLine line(raw, text);
                if (!line.drawsAt(ratio))
                    continue;
                for (const Placement &placement : kPlacements) {
                    QImage expected = Canvas(ratio);
                    QImage actual = Canvas(ratio);
                    {
                        QPainter painter(&expected);
                        painter.setPen(Qt::darkBlue);
                        painter.setFont(face.wanted);
                        painter.drawText(placement.rect, int(placement.alignment), text);
                    }
                    {
                        QPainter painter(&actual);
                        painter.setPen(Qt::darkBlue);
                        line.draw(painter, placement.rect, placement.alignment);
                    }
                    ASSERT_EQ(actual, expected) << face.name << " \"" << text.toStdString() << "\" at ratio "
                                                << ratio << " in " << placement.rect.width() << "x"
                                                << placement.rect.height();
                }
            }
        }
    }
}

// Pairs that fonts commonly kern: Liberation 2.x kerns "11" and the "1"s of
// years; 1.x and DejaVu kern only letter pairs such as "AV" and "To".
TEST(RawTextLine, KernsAsQtsOwnLayout)
{
    const QStringList pairs = {"11", "2011", "1111", "AV", "To", "Ty", "Wa"};
    const QFont drawn = PixelFont("Arial", 35, true);
    int kerned = 0;
    for (const QFont &wanted : {PixelFont("Arial", 64, true), PixelFont("Arial", 32, true)}) {
        const QRawFont raw = FaceAtSizeOf(drawn, wanted);
        const QFontMetrics metrics(wanted);
        for (const QString &text : pairs) {
            qreal unkerned = 0;
            for (const QPointF &advance : raw.advancesForGlyphIndexes(raw.glyphIndexesForString(text)))
                unkerned += advance.x();
            if (qRound(unkerned) == metrics.horizontalAdvance(text))
                continue;
            ++kerned;
            const RawTextLine line(raw, text);
            EXPECT_EQ(line.width(), metrics.horizontalAdvance(text)) << text.toStdString();
            const Placement placement = kPlacements[0];
            QImage expected = Canvas(1);
            QImage actual = Canvas(1);
            {
                QPainter painter(&expected);
                painter.setFont(wanted);
                painter.drawText(placement.rect, int(placement.alignment), text);
            }
            {
                QPainter painter(&actual);
                line.draw(painter, placement.rect, placement.alignment);
            }
            EXPECT_EQ(actual, expected) << text.toStdString() << " at " << wanted.pixelSize() << " px";
        }
    }
    if (kerned == 0)
        GTEST_SKIP() << "the installed font for Arial kerns none of these pairs";
}

// The probe answers what the whole line then draws at that ratio: Qt 6.4 and
// 6.8 draw the resized face at every ratio here, Qt 6.11 only at ratio 1.
TEST(RawTextLine, TellsWhetherItsFaceDrawsAtARatio)
{
    const QRawFont face = FaceAtSizeOf(PixelFont("Arial", 35, true), PixelFont("Arial", 64, true));
    const RawTextLine line(face, "28");
    for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
        QImage image = Canvas(ratio);
        {
            QPainter painter(&image);
            line.draw(painter, kPlacements[0].rect, kPlacements[0].alignment);
        }
        EXPECT_EQ(line.drawsAt(ratio), image != Canvas(ratio)) << ratio;
    }
    EXPECT_TRUE(line.drawsAt(1)) << "64 px in device pixels";
    EXPECT_TRUE(RawTextLine(face, " ").drawsAt(2)) << "a line without ink has nothing to lose";
    EXPECT_FALSE(RawTextLine(QRawFont(), "28").drawsAt(1)) << "no face draws nothing";
}

TEST(RawTextLine, TakesTheFaceOfAnotherSizeOnlyFromTheSameFace)
{
    const QFont drawn = PixelFont("Arial", 35, true);
    EXPECT_EQ(FaceAtSizeOf(drawn, PixelFont("Arial", 64, true)).pixelSize(), 64);
    EXPECT_EQ(FaceAtSizeOf(drawn, PixelFont("Arial", 64, true)).weight(), QFont::Bold);
    // A regular font asked for is never drawn through the bold face.
    EXPECT_EQ(FaceAtSizeOf(drawn, PixelFont("Arial", 16)).weight(), QFont::Normal);
}

} // namespace
} // namespace morvane
