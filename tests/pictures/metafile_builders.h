// Small metafiles for the tests, written with libuemf's record builders so
// that the player is checked against an independent writer.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <uemf.h>
#include <uemf_utf.h>
#include <uwmf.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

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
    // A font of face, height pixels high, selected; returns its handle.
    uint32_t font(const char *face, int height)
    {
        uint16_t *wide = U_Utf8ToUtf16le(face, 0, nullptr);
        const U_LOGFONT logfont = logfont_set(-height, 0, 0, 0, U_FW_NORMAL, 0, 0, 0, U_DEFAULT_CHARSET,
                                              U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY,
                                              U_DEFAULT_PITCH, wide);
        std::free(wide);
        uint32_t handle;
        add(extcreatefontindirectw_set(&handle, handles_, reinterpret_cast<const char *>(&logfont), nullptr));
        add(selectobject_set(handle, handles_));
        return handle;
    }
    void deleteObject(uint32_t handle) { add(deleteobject_set(&handle, handles_)); }
    // text (ASCII) with its baseline's left end at x, y, each character 8 units on.
    void text(int x, int y, const char *text)
    {
        std::size_t length = 0;
        uint16_t *wide = U_Utf8ToUtf16le(text, 0, &length);
        std::vector<uint32_t> advances(length, 8);
        char *run = emrtext_set(pointl_set(x, y), U_NUM_STR(length), 2, wide, U_ETO_NONE, U_RCL_DEF, advances.data());
        add(U_EMREXTTEXTOUTW_set(U_RCL_DEF, U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(run)));
        std::free(run);
        std::free(wide);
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
    // A record of function with payload's bytes after its six-byte header,
    // outside the builder's object table (which stops at its own limit).
    void raw(uint16_t function, const QByteArray &payload = {})
    {
        const std::size_t bytes = 6 + std::size_t(payload.size()) + (payload.size() & 1);
        auto *record = static_cast<unsigned char *>(std::calloc(bytes, 1));
        const uint32_t words = uint32_t(bytes / 2);
        std::memcpy(record, &words, 4);
        std::memcpy(record + 4, &function, 2);
        std::memcpy(record + 6, payload.constData(), std::size_t(payload.size()));
        wmf_append(reinterpret_cast<U_METARECORD *>(record), track_, 1);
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
