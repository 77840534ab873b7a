// libFuzzer entry: a Jet 4.0 file opened and read through the provider.
//
// libmdb is not instrumented, so coverage cannot steer mutations into its
// paths. The custom mutator keeps a database whole-paged and damages it where
// the readers look: page headers, row offset tables, and plausible row
// pointers and counts written over structure fields.

#include <sanitizer/common_interface_defs.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "JetOpenFuzzBody.h"
#include "jet/JetFormat.h"

namespace {

using jetformat::kPageSize;

void PutLe(std::uint8_t* at, std::uint32_t value, std::size_t bytes)
{
    for (std::size_t i = 0; i < bytes; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A value a structure field might plausibly hold, or just miss.
std::uint32_t FieldValue(std::minstd_rand& rng, std::size_t pages)
{
    const std::uint32_t page = static_cast<std::uint32_t>(rng() % (pages + 2));
    switch (rng() % 6) {
    case 0:
        return page << 8 | static_cast<std::uint32_t>(rng() % 4);  // a row pointer
    case 1:
        return page;
    case 2:
        return static_cast<std::uint32_t>(rng() % 16);
    case 3:
        return static_cast<std::uint32_t>(kPageSize - rng() % 16);
    case 4:
        return 0xFFFFFFFFu - static_cast<std::uint32_t>(rng() % 4);
    default:
        return static_cast<std::uint32_t>(rng() % 0x10000);
    }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    std::minstd_rand rng(seed);
    if (size < 3 * kPageSize || size % kPageSize != 0 || rng() % 8 == 0) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    const std::size_t pages = size / kPageSize;
    // Page 0 is checked whole by its signature; the structures live after it.
    std::uint8_t* page = data + (1 + rng() % (pages - 1)) * kPageSize;
    // The header and row offset table, or anywhere (rows grow from the end).
    const std::size_t at = rng() % 2 == 0 ? rng() % 96 : rng() % (kPageSize - 4);
    switch (rng() % 3) {
    case 0: {
        const std::size_t length = std::min<std::size_t>(1 + rng() % 32, kPageSize - at);
        LLVMFuzzerMutate(page + at, length, length);
        break;
    }
    case 1:
        PutLe(page + at, FieldValue(rng, pages), 4);
        break;
    default:
        PutLe(page + at, FieldValue(rng, pages), 2);
        break;
    }
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzzbody::JetOpenOutcome outcome = fuzzbody::OpenJetInput(data, size);
    if (!outcome.problem.empty()) {
        // Reported through the sanitizer's channel, which survives -close_fd_mask.
        __sanitizer_report_error_summary(outcome.problem.c_str());
        std::abort();
    }
    return 0;
}
