// Bounds-checked little-endian reads from a block of picture file data:
// every read outside the block throws ByteView::OutOfRange.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace morvane {

// A pointer and a length, with no ownership: the block must outlive the view and each view cut
// from it. Offsets count from the view's own start, so a part made by sub() is read from 0 again.
class ByteView {
public:
    struct OutOfRange {};

    ByteView() = default;
    ByteView(const unsigned char *data, std::size_t size) : data_(data), size_(size) {}

    std::size_t size() const { return size_; }
    const unsigned char *data() const { return data_; }
    bool contains(std::size_t offset, std::size_t count) const
    {
        // Testing offset first keeps the subtraction from wrapping, where offset + count could
        // overflow. With size 10 and offset 8, a count of 2 fits and 3 does not; offset 10 fits
        // only with count 0.
        return offset <= size_ && count <= size_ - offset;
    }
    // The part [offset, offset + count), or throws.
    ByteView sub(std::size_t offset, std::size_t count) const
    {
        need(offset, count);
        return {data_ + offset, count};
    }

    std::uint8_t u8(std::size_t offset) const
    {
        need(offset, 1);
        return data_[offset];
    }
    std::uint16_t u16(std::size_t offset) const
    {
        need(offset, 2);
        return std::uint16_t(data_[offset] | data_[offset + 1] << 8);
    }
    std::uint32_t u32(std::size_t offset) const
    {
        need(offset, 4);
        // Each byte is widened to unsigned before its shift; as an int, a top byte of 0x80 or more
        // would run into the sign bit.
        return std::uint32_t(data_[offset]) | std::uint32_t(data_[offset + 1]) << 8
               | std::uint32_t(data_[offset + 2]) << 16 | std::uint32_t(data_[offset + 3]) << 24;
    }
    std::int16_t i16(std::size_t offset) const { return std::int16_t(u16(offset)); }
    std::int32_t i32(std::size_t offset) const { return std::int32_t(u32(offset)); }
    float f32(std::size_t offset) const
    {
        // The bits are copied, since reading them through a float pointer would break the aliasing
        // rules.
        const std::uint32_t bits = u32(offset);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    void need(std::size_t offset, std::size_t count) const
    {
        if (!contains(offset, count))
            throw OutOfRange{};
    }

    const unsigned char *data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace morvane
