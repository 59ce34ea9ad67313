// Small metafiles for the tests, written with libuemf's record builders so
// that the player is checked against an independent writer.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <uemf.h>
#include <uwmf.h>

#include <functional>

namespace morvane::testing {

inline QByteArray ReadAll(const QString &path)
{
    // An empty result fails the caller's comparison.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// An EMF of inches x inches (96 pixels an inch, 1 x 1 unless told) on a
// 96 dpi reference device, one logical unit a pixel; add() appends records.
class EmfBuilder {
public:
    explicit EmfBuilder(int inches = 1)
    {
        path_ = dir_.filePath("picture.emf");
        emf_start(path_.toLocal8Bit().constData(), 1024, 1024, &track_);
        emf_htable_create(128, 128, &handles_);
        const U_RECTL bounds{0, 0, 96 * inches - 1, 96 * inches - 1}, frame{0, 0, 2540 * inches, 2540 * inches};
        add(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, U_SIZEL{960, 960}, U_SIZEL{254, 254}, 0));
    }
    ~EmfBuilder()
    {
        emf_free(&track_);
        emf_htable_free(&handles_);
    }

    void add(char *record) { emf_append(reinterpret_cast<PU_ENHMETARECORD>(record), track_, U_REC_FREE); }
    void solidBrush(int r, int g, int b)
    {
        uint32_t handle;
        add(createbrushindirect_set(&handle, handles_, logbrush_set(U_BS_SOLID, colorref_set(r, g, b), 0)));
        add(selectobject_set(handle, handles_));
    }
    void noPen() { add(selectobject_set(U_NULL_PEN, handles_)); }
    void solidPen(int width, int r, int g, int b)
    {
        uint32_t handle;
        add(createpen_set(&handle, handles_, logpen_set(U_PS_SOLID, point_set(width, 0), colorref_set(r, g, b))));
        add(selectobject_set(handle, handles_));
    }
    static U_RECTL Box(int left, int top, int right, int bottom)
    {
        return rectl_set(pointl_set(left, top), pointl_set(right, bottom));
    }

    QByteArray finish()
    {
        add(U_EMREOF_set(0, nullptr, track_));
        emf_finish(track_, handles_);
        emf_free(&track_);
        return ReadAll(path_);
    }

private:
    QTemporaryDir dir_;
    QString path_;
    EMFTRACK *track_ = nullptr;
    EMFHANDLES *handles_ = nullptr;
};

// A placeable WMF of 1 x 1 inch at 96 units per inch.
class WmfBuilder {
public:
    WmfBuilder()
    {
        path_ = dir_.filePath("picture.wmf");
        wmf_start(path_.toLocal8Bit().constData(), 1024, 1024, &track_);
        wmf_htable_create(128, 128, &handles_);
        U_PAIRF size{1.0f, 1.0f};
        wmf_header_append(reinterpret_cast<U_METARECORD *>(U_WMRHEADER_set(&size, 96)), track_, 1);
    }
    ~WmfBuilder()
    {
        wmf_free(&track_);
        wmf_htable_free(&handles_);
    }

    void add(char *record) { wmf_append(reinterpret_cast<U_METARECORD *>(record), track_, 1); }
    void solidBrush(int r, int g, int b)
    {
        uint32_t handle;
        add(wcreatebrushindirect_set(&handle, handles_, U_WLOGBRUSH_set(U_BS_SOLID, colorref_set(r, g, b), 0)));
        add(wselectobject_set(handle, handles_));
    }
    static U_RECT16 Box(int left, int top, int right, int bottom)
    {
        return U_RECT16{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
    }

    QByteArray finish()
    {
        add(U_WMREOF_set());
        wmf_finish(track_);
        wmf_free(&track_);
        return ReadAll(path_);
    }

private:
    QTemporaryDir dir_;
    QString path_;
    WMFTRACK *track_ = nullptr;
    WMFHANDLES *handles_ = nullptr;
};

} // namespace morvane::testing
