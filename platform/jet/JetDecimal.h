#pragma once
// Jet's NUMERIC (decimal) values: 17 bytes, a sign byte (0x80 for negative) and
// a 128-bit unscaled integer stored as four little-endian 32-bit words, the
// most significant first.

#include <QString>

#include <cstddef>

inline constexpr std::size_t kJetDecimalSize = 17;

// The value as decimal text: "-12.50" for -1250 at scale 2, "0.05" for 5 at scale 2.
QString JetDecimalText(const unsigned char* bytes, int scale);
