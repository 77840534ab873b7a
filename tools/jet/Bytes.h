/*
 * Stores integers in a byte vector and reads them back. The put functions overwrite bytes that
 * must already exist, and they and getU16 throw std::out_of_range past the end, while the append
 * functions grow the buffer. A value wider than its field loses its high bits without an error.
 */
#pragma once
// Little-endian byte buffers: every Jet structure is built from these.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace jet {

using Bytes = std::vector<std::uint8_t>;

inline void putU8(Bytes& b, std::size_t at, std::uint8_t v)
{
    b.at(at) = v;
}

inline void putU16(Bytes& b, std::size_t at, std::uint32_t v)
{
    b.at(at) = static_cast<std::uint8_t>(v);
    b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}

inline void putU32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (std::size_t i = 0; i < 4; ++i)
        b.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void appendU8(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
}

inline void appendU16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void appendU32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline void appendBytes(Bytes& b, const Bytes& more)
{
    // more must be a different buffer from b, since insert may not read from the vector it grows.
    b.insert(b.end(), more.begin(), more.end());
}

inline void appendZeros(Bytes& b, std::size_t n)
{
    b.insert(b.end(), n, 0);
}

inline std::uint32_t getU16(const Bytes& b, std::size_t at)
{
    // Bytes 54 06 read back as 0x0654.
    return static_cast<std::uint32_t>(b.at(at)) | static_cast<std::uint32_t>(b.at(at + 1)) << 8;
}

}  // namespace jet
