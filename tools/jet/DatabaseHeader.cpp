#include "DatabaseHeader.h"

#include <cstring>

#include "Format.h"

namespace jet {
namespace {

constexpr std::size_t kMaskedStart = jetformat::kMaskedHeaderStart;
constexpr std::size_t kCodePage = 0x3C;
constexpr std::size_t kPassword = 0x42;
constexpr std::size_t kPasswordLength = 40;
constexpr std::size_t kSortOrder = 0x6E;
constexpr std::size_t kCreationDate = 0x72;

}  // namespace

void writeDatabaseHeader(Bytes& page, const DatabaseOptions& options)
{
    putU8(page, 0, static_cast<std::uint8_t>(PageType::DatabaseDefinition));
    putU8(page, 1, 0x01);
    const char signature[] = "Standard Jet DB";
    std::memcpy(page.data() + 4, signature, sizeof signature);
    putU32(page, 0x14, 0x01);  // Jet 4.0
    // Fields inside the masked area, as Access writes them for a new database.
    const std::uint32_t words[] = {0x00000100, 0x00000101, 2, 3, 4, 5};
    for (std::size_t i = 0; i < std::size(words); ++i)
        putU32(page, kMaskedStart + 4 * i, words[i]);
    putU16(page, kCodePage, 1252);
    putU32(page, kCodePage + 2, 0);  // no encryption key
    // An empty password, stored XORed with the whole days of the creation date.
    const auto days = static_cast<std::uint32_t>(static_cast<std::int32_t>(options.creationDate));
    for (std::size_t i = 0; i < kPasswordLength; i += 4)
        putU32(page, kPassword + i, days);
    putU16(page, kSortOrder, options.sortOrder);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &options.creationDate, sizeof bits);
    putU32(page, kCreationDate, static_cast<std::uint32_t>(bits));
    putU32(page, kCreationDate + 4, static_cast<std::uint32_t>(bits >> 32));
    jetformat::ToggleHeaderMask(page.data());
    // After the masked area Access keeps a constant and the engine version text.
    putU32(page, 0x98, 0x0654);
    std::memcpy(page.data() + 0x9C, "4.0", 4);
}

}  // namespace jet
