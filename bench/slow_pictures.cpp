// Times the slow metafiles of the hostile-files report through the picture
// loader, as the calculator's panel (at start) and the open-picture
// dialog's preview show them: each must load or be refused within 1 s.
// Usage: slow_pictures [--full]   (--full also plays each whole, for comparison)
//        slow_pictures --write DIR (writes the start-picture cases that
//        slow_start.sh times into DIR, one file each, and lists them)
// Exits 1 when any case takes longer than the limit.
#include "pictures/picture_loader.h"
#include "../tests/pictures/slow_metafiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>

namespace {

constexpr double kLimitMs = 1000;

struct Case {
    const char *name;
    std::function<QByteArray()> make;
};

// Milliseconds to load path for view, and whether it loaded.
double Time(const QString &path, const morvane::PictureView &view, bool &loaded)
{
    QElapsedTimer timer;
    timer.start();
    try {
        morvane::LoadPictureFor(path, view);
        loaded = true;
    } catch (const std::exception &) {
        loaded = false;
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

// The files slow_start.sh gives the calculator as its start picture.
int WriteStartCases(const QString &dir)
{
    using namespace morvane::testing;
    const struct {
        const char *file;
        std::function<QByteArray()> make;
    } cases[] = {
        {"ordinary.emf", [] { return ManyEllipses(200); }},
        {"faces-2000.emf", [] { return TextsInAbsentFaces(2000); }},
        {"faces-20000.emf", [] { return TextsInAbsentFaces(20000); }},
        {"faces-2000.wmf", [] { return WmfTextsInAbsentFaces(2000); }},
        {"faces-20000.wmf", [] { return WmfTextsInAbsentFaces(20000); }},
        {"pens-65535.wmf", [] { return WmfManyPens(65535); }},
        {"pens-265535.wmf", [] { return WmfManyPens(265535); }},
        {"regions-165535.wmf", [] { return WmfManyRegions(165535); }},
    };
    for (const auto &c : cases) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(c.file);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(c.make()) < 0)
            return 2;
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--write") == 0)
        return WriteStartCases(QString::fromLocal8Bit(argv[2]));
    const bool full = argc > 1 && std::strcmp(argv[1], "--full") == 0;
    using namespace morvane::testing;
    const Case cases[] = {
        {"pen 5000, 12,000-point polygon", [] { return WidePenPolygon(12000); }},
        {"pen 5000, 60,000-point polygon", [] { return WidePenPolygon(60000); }},
        {"pen 5000, 2,000,000-point polyline", [] { return WidePenPolyline(2000000); }},
        {"400,000 ellipses", [] { return ManyEllipses(400000); }},
        {"1,000,000-point Bezier", [] { return LongBezier(1000000); }},
        {"40,000 rotated clip holes", [] { return RotatedClipHoles(40000); }},
        {"pen 5000, 60,000-point path", [] { return WidePenPath(60000); }},
        {"ordinary: 200 ellipses", [] { return ManyEllipses(200); }},
    };
    const struct {
        const char *name;
        morvane::PictureView view;
    } views[] = {
        {"panel", morvane::PictureView::CentredIn(QSize(170, 160))},
        {"preview", morvane::PictureView::ScaledInto(QSize(150, 150))},
        {"whole", morvane::PictureView{}},
    };
    QTemporaryDir dir;
    int failures = 0;
    std::printf("%-38s %9s %-8s %9s %s\n", "case", "bytes", "view", "ms", "result");
    for (const Case &c : cases) {
        const QByteArray data = c.make();
        const QString path = dir.filePath(QStringLiteral("slow.emf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 2;
        }
        file.close();
        for (const auto &v : views) {
            if (v.view.fit == morvane::PictureView::kWhole && !full)
                continue;
            bool loaded = false;
            const double ms = Time(path, v.view, loaded);
            const bool slow = ms > kLimitMs;
            failures += slow;
            std::printf("%-38s %9lld %-8s %9.1f %s%s\n", c.name, static_cast<long long>(data.size()), v.name, ms,
                        loaded ? "loaded" : "refused", slow ? "  OVER 1 s" : "");
            std::fflush(stdout);
        }
    }
    return failures ? 1 : 0;
}
