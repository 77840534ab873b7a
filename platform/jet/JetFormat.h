#pragma once
// Facts of the Jet 4.0 file format that both the reader and the database writer
// rely on. Header-only, so that the writer can share it without linking the
// data layer, and the program never links the writer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace jetformat {

inline constexpr std::size_t kPageSize = 4096;

// Page 0 hides these bytes under an RC4 keystream with a fixed key.
inline constexpr std::size_t kMaskedHeaderStart = 0x18;
inline constexpr std::size_t kMaskedHeaderLength = 128;

// XORs the keystream over the masked area of page 0 (at least kMaskedHeaderStart
// + kMaskedHeaderLength bytes): the same call masks and unmasks.
inline void ToggleHeaderMask(unsigned char* page0)
{
    constexpr std::array<unsigned char, 4> key{0xC7, 0xDA, 0x39, 0x6B};
    std::array<unsigned char, 256> s{};
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<unsigned char>(i);
    for (std::size_t i = 0, j = 0; i < s.size(); ++i) {
        j = (j + s[i] + key[i % key.size()]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    for (std::size_t n = 0, i = 0, j = 0; n < kMaskedHeaderLength; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        page0[kMaskedHeaderStart + n] ^= s[(s[i] + s[j]) & 0xFF];
    }
}

}  // namespace jetformat
