#pragma once
// The one byte cursor the save readers read through: little-endian fixed
// values and length-prefixed strings, never past the end. What a fault does is
// the reader's own: `Derived` gives `Short(n)` (fewer than n bytes left) and
// `BadString(at, expected)`, both of which must not return.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace slime::nrbf {

template <class Derived>
class ByteCursor {
protected:
    explicit ByteCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    void Need(size_t n) {
        if (bytes_.size() - pos_ < n) [[unlikely]] static_cast<Derived*>(this)->Short(n);
    }
    uint8_t Byte() {
        Need(1);
        return bytes_[pos_++];
    }
    template <class T>
    T Fixed() {
        Need(sizeof(T));
        T v;
        std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }
    int32_t Int32() { return Fixed<int32_t>(); }
    // A length in 7-bit groups, low first, then that many bytes.
    std::string_view String() {
        size_t at = pos_;
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) static_cast<Derived*>(this)->BadString(at, "a string length of at most 5 bytes");
            uint8_t b = Byte();
            length |= static_cast<uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > INT32_MAX) static_cast<Derived*>(this)->BadString(at, "a string length below 2^31");
        Need(length);
        std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

}  // namespace slime::nrbf
