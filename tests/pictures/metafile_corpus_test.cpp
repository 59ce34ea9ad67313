// Plays every file of the metafile corpus (tools/metafile_corpus/files, made
// by make_corpus.sh) through the picture loader and compares it, pixel by
// pixel, with its drawing rendered straight from the SVG source, or, where
// the exporter lost what no player can bring back, with another player's
// rendering of the metafile (<file>.png, see the corpus's README.md).
//
// Set MORVANE_CORPUS_PICTURES to a folder to get, for each file, a picture
// of the reference, our rendering and the pixels that differ (in red) side
// by side: MORVANE_CORPUS_PICTURES=/tmp/corpus build/tests/pictures_tests
//     --gtest_filter='MetafileCorpus.*'
#include "pictures/picture_loader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

namespace morvane {
namespace {

const QString kCorpus = QStringLiteral(MORVANE_SOURCE_DIR "/tools/metafile_corpus/files");

// Two pixels match when each channel is within this of the other, both
// laid on white first (the pictures are transparent around the drawing).
constexpr int kTolerance = 24;

// What each file reaches today, in percent: a fall below it is a fault in
// the player. The goal is 97 % of all pixels for every file; raise a floor
// whenever the player gets better.
struct Floor {
    double all;   // share of all pixels that match
    double drawn; // share of the pixels drawn in either picture that match
};
const std::map<QString, Floor> kFloors = {
    {"bitmaps.inkscape.emf", {99.5, 99.5}},
    {"bitmaps.inkscape.wmf", {99.5, 99.5}},
    {"bitmaps.office.emf", {99.5, 99.5}},
    {"bitmaps.office.wmf", {99.5, 99.5}},
    {"clipping.inkscape.emf", {99.5, 99.5}},
    {"clipping.inkscape.wmf", {99.5, 99.5}},
    {"clipping.office.emf", {99.5, 99.5}},
    {"clipping.office.wmf", {99.5, 99.5}},
    {"gradients.inkscape.emf", {99.5, 99.5}},
    {"gradients.inkscape.wmf", {99.5, 99.5}},
    {"gradients.office.emf", {99.0, 99.0}},
    {"gradients.office.wmf", {99.0, 99.0}},
    {"paths.inkscape.emf", {99.5, 99.5}},
    {"paths.inkscape.wmf", {99.5, 99.5}},
    {"paths.office.emf", {99.0, 99.0}},
    {"paths.office.wmf", {99.0, 99.0}},
    {"scene.inkscape.emf", {99.5, 99.5}},
    {"scene.inkscape.wmf", {99.5, 99.5}},
    {"scene.office.emf", {99.0, 99.0}},
    {"scene.office.wmf", {98.5, 98.5}},
    {"strokes.inkscape.emf", {99.0, 99.0}},
    {"strokes.inkscape.wmf", {99.0, 99.0}},
    {"strokes.office.emf", {99.0, 99.0}},
    {"strokes.office.wmf", {99.0, 99.0}},
    {"text.inkscape.emf", {99.0, 97.5}},
    {"text.inkscape.wmf", {99.0, 99.0}},
    {"text.office.emf", {98.5, 92.0}},
    {"text.office.wmf", {98.5, 94.0}},
    {"transforms.inkscape.emf", {99.5, 99.5}},
    {"transforms.inkscape.wmf", {99.5, 99.5}},
    {"transforms.office.emf", {98.5, 98.0}},
    {"transforms.office.wmf", {98.5, 98.0}},
};

QImage OnWhite(const QImage &image, QSize size)
{
    QImage result(size, QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), image);
    return result;
}

int Channel(QRgb pixel, int channel)
{
    return channel == 0 ? qRed(pixel) : channel == 1 ? qGreen(pixel) : qBlue(pixel);
}

// Whether each channel of value lies within the tolerance of the range that
// channel takes in the 3 x 3 pixels around (x, y) of image. An edge pixel is
// a blend of its neighbours, so two renderers that smooth an edge a little
// differently, or place it half a pixel apart, still match there; on a flat
// area the range is one colour and the test is the plain one.
bool WithinNeighbours(QRgb value, const QImage &image, int x, int y)
{
    for (int channel = 0; channel < 3; ++channel) {
        int low = 255, high = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = std::clamp(x + dx, 0, image.width() - 1);
                const int ny = std::clamp(y + dy, 0, image.height() - 1);
                const int c = Channel(image.pixel(nx, ny), channel);
                low = std::min(low, c);
                high = std::max(high, c);
            }
        }
        const int c = Channel(value, channel);
        if (c < low - kTolerance || c > high + kTolerance)
            return false;
    }
    return true;
}

bool IsWhite(QRgb pixel)
{
    return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > 255 - kTolerance;
}

struct Score {
    double all = 0;    // percent of all pixels
    double drawn = 0;  // percent of the pixels not white in either picture
    double strict = 0; // percent of all pixels, each against the same pixel only
    QImage misses;     // red where the pixels do not match
};

// Both ways round: our pixel among the reference's neighbours and the
// reference's pixel among ours, so that a line missing from either picture
// counts even where its neighbours are the background.
Score Compare(const QImage &ours, const QImage &reference)
{
    Score score;
    score.misses = QImage(reference.size(), QImage::Format_RGB32);
    long matched = 0, strict = 0, drawn = 0, drawnMatched = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb a = ours.pixel(x, y), b = reference.pixel(x, y);
            bool same = true;
            for (int channel = 0; channel < 3; ++channel)
                same = same && std::abs(Channel(a, channel) - Channel(b, channel)) <= kTolerance;
            const bool match = same || (WithinNeighbours(a, reference, x, y) && WithinNeighbours(b, ours, x, y));
            strict += same;
            matched += match;
            if (!IsWhite(a) || !IsWhite(b)) {
                ++drawn;
                drawnMatched += match;
            }
            score.misses.setPixel(x, y, match ? qRgb(255, 255, 255) : qRgb(220, 0, 0));
        }
    }
    const double pixels = double(reference.width()) * reference.height();
    score.all = 100.0 * matched / pixels;
    score.strict = 100.0 * strict / pixels;
    score.drawn = drawn ? 100.0 * drawnMatched / drawn : 100.0;
    return score;
}

void WriteSideBySide(const QString &folder, const QString &name, const QImage &reference, const QImage &ours,
                     const QImage &misses)
{
    const int w = reference.width(), gap = 4;
    QImage sheet(w * 3 + gap * 2, reference.height(), QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter painter(&sheet);
    painter.drawImage(0, 0, reference);
    painter.drawImage(w + gap, 0, ours);
    painter.drawImage(2 * (w + gap), 0, misses);
    painter.end();
    QDir().mkpath(folder);
    EXPECT_TRUE(sheet.save(QDir(folder).filePath(name + ".png"))) << name.toStdString();
}

TEST(MetafileCorpus, EachFileMatchesItsReference)
{
    const QStringList files = QDir(kCorpus).entryList({"*.emf", "*.wmf"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << "no corpus in " << kCorpus.toStdString();
    const char *pictures = std::getenv("MORVANE_CORPUS_PICTURES");

    std::printf("%-24s %-6s %9s %7s %7s %7s %7s %-6s %6s\n", "file", "format", "size", "all %", "drawn %",
                "strict %", "svg %", "ref", "ms");
    std::set<QString> seen;
    for (const QString &file : files) {
        seen.insert(file);
        // The drawing as the exporter's frame shows it: the exporter's own
        // reference where the frame holds only part of the drawing
        // (name.exporter.png), else the whole drawing's (name.png).
        const QDir corpus(kCorpus);
        const QString own = file.section('.', 0, 1) + ".png";
        const QImage svgImage(corpus.filePath(corpus.exists(own) ? own : file.section('.', 0, 0) + ".png"));
        ASSERT_FALSE(svgImage.isNull()) << "no reference for " << file.toStdString();
        const QImage svgReference = OnWhite(svgImage, svgImage.size());
        // The floors hold against the player's reference where there is one.
        const bool byPlayer = corpus.exists(file + ".png");
        const QImage reference = byPlayer ? OnWhite(QImage(corpus.filePath(file + ".png")), svgImage.size())
                                          : svgReference;

        QElapsedTimer timer;
        timer.start();
        QImage played;
        try {
            played = LoadPictureFile(QDir(kCorpus).filePath(file));
        } catch (const std::exception &error) {
            ADD_FAILURE() << file.toStdString() << " does not load: " << error.what();
            continue;
        }
        const qint64 ms = timer.elapsed();
        // A picture of another size is stretched onto the reference's.
        const QImage ours = OnWhite(played, reference.size());
        const Score score = Compare(ours, reference);
        const double svgShare = byPlayer ? Compare(ours, svgReference).all : score.all;
        const QString size = QStringLiteral("%1x%2").arg(played.width()).arg(played.height());
        std::printf("%-24s %-6s %9s %7.2f %7.2f %7.2f %7.2f %-6s %6lld\n", qPrintable(file),
                    qPrintable(file.section('.', -1).toUpper()), qPrintable(size), score.all, score.drawn,
                    score.strict, svgShare, byPlayer ? "own" : "svg", static_cast<long long>(ms));
        if (pictures)
            WriteSideBySide(QString::fromLocal8Bit(pictures), file, reference, ours, score.misses);

        const auto floor = kFloors.find(file);
        if (floor == kFloors.end()) {
            ADD_FAILURE() << file.toStdString() << " has no floor: add today's figures to kFloors";
            continue;
        }
        EXPECT_GE(score.all, floor->second.all) << file.toStdString();
        EXPECT_GE(score.drawn, floor->second.drawn) << file.toStdString();
    }
    std::fflush(stdout);
    for (const auto &[file, floor] : kFloors)
        EXPECT_TRUE(seen.count(file)) << file.toStdString() << " has a floor but is not in the corpus";
}

} // namespace
} // namespace morvane
