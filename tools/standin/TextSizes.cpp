#include "TextSizes.h"

#include "SplitMix64.h"
#include "StandinShape.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr std::uint64_t kSizeSeed = 0x53697A6573303031ULL;

// Share of records (per mille, cumulative) and their byte range. More than half
// stay within 200 bytes, which keeps the median at 400 hex digits or fewer.
struct SizeBand {
    std::uint64_t upToPerMille;
    std::size_t low;
    std::size_t high;
};
constexpr std::array kBands = {
    SizeBand{560, 30, 200},    SizeBand{830, 201, 600},    SizeBand{940, 601, 1600},
    SizeBand{990, 1601, 4000}, SizeBand{1000, 4001, 7800},
};

// The shortest text fills one block exactly; the longest two both take the
// largest number of blocks, one of them with a partial last block.
constexpr std::size_t kShortestBytes = 8;
constexpr int kShortestSearchFrom = standin::kFirstId + 40;
constexpr int kLongestId = 22222;
constexpr int kLongestPartialId = 22500;
constexpr std::size_t kLongestPartialBytes = standin::kLongestTextBytes - 7;

std::size_t plannedSize(int id)
{
    SplitMix64 rng(kSizeSeed ^ static_cast<std::uint64_t>(id));
    const std::uint64_t perMille = rng.below(1000);
    for (const SizeBand& band : kBands)
        if (perMille < band.upToPerMille)
            return static_cast<std::size_t>(rng.between(band.low, band.high));
    return kBands.back().high;
}

std::size_t indexOf(int id)
{
    return static_cast<std::size_t>(id - standin::kFirstId);
}

// The shortest text names a one-character title, so it needs such a record.
std::size_t shortestIndex(const QStringList& titles)
{
    for (auto i = static_cast<qsizetype>(indexOf(kShortestSearchFrom)); i < titles.size(); ++i)
        if (titles.at(i).size() == 1)
            return static_cast<std::size_t>(i);
    throw std::runtime_error("no one-character title for the shortest text");
}

}  // namespace

std::vector<std::optional<std::size_t>> PlanTextSizes(const QStringList& titles)
{
    std::vector<std::optional<std::size_t>> sizes;
    sizes.reserve(static_cast<std::size_t>(titles.size()));
    for (qsizetype i = 0; i < titles.size(); ++i)
        sizes.emplace_back(plannedSize(standin::kFirstId + static_cast<int>(i)));
    sizes.at(shortestIndex(titles)) = kShortestBytes;
    sizes.at(indexOf(kLongestId)) = standin::kLongestTextBytes;
    sizes.at(indexOf(kLongestPartialId)) = kLongestPartialBytes;
    sizes.at(indexOf(standin::kNullTextId)).reset();
    return sizes;
}
