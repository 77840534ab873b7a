/*
 * Checks size, signature and version byte.
 */
#include "JetFileCheck.h"

#include <cstring>

namespace {

constexpr std::size_t kPageSize = 4096;

JetFileCheckResult problem(const char* text) { return {false, QString::fromLatin1(text)}; }

} // namespace

JetFileCheckResult CheckJetFile(const unsigned char* data, std::size_t size)
{
    // Comes first, so the header bytes read below exist.
    if (size < 3 * kPageSize || size % kPageSize != 0)
        return problem("size is not a whole number of pages");
    // Sixteen bytes cover the 15 characters and their closing zero.
    if (data[0] != 0x00 || data[1] != 0x01 || std::memcmp(data + 4, "Standard Jet DB", 16) != 0)
        return problem("no Jet signature");
    if (data[0x14] != 0x01)
        return problem("not Jet 4.0");
    return {true, {}};
}
