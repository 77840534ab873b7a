#pragma once
// Little-endian reads from a Jet page buffer; the caller has checked the bounds.

#include <cstdint>

inline unsigned le16(const unsigned char* p)
{
    return static_cast<unsigned>(p[0] | p[1] << 8);
}

inline std::uint32_t le32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8
           | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
