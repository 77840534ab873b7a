#include "sqlite/ValueArena.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Large enough that a block holds many records and a few large pages, small
// enough that the last block's slack does not matter.
constexpr std::size_t kBlockSize = std::size_t{4} << 20;

}  // namespace

ValueArena::Block& ValueArena::blockWithRoom(std::size_t size)
{
    if (!blocks_.empty() && blocks_.back().capacity() - blocks_.back().used >= size)
        return blocks_.back();
    Block block{AnonymousMemory(std::max(size, kBlockSize), AnonymousMemory::Pages::Large)};
    const Span span{reinterpret_cast<std::uintptr_t>(block.bytes()), block.capacity()};
    spans_.insert(std::upper_bound(spans_.begin(), spans_.end(), span.start,
                                   [](std::uintptr_t start, const Span& other) { return start < other.start; }),
                  span);
    // A value of its own block goes before the current one, which keeps its room.
    if (size > kBlockSize && !blocks_.empty()) {
        blocks_.insert(blocks_.end() - 1, std::move(block));
        return blocks_[blocks_.size() - 2];
    }
    blocks_.push_back(std::move(block));
    return blocks_.back();
}

const char* ValueArena::store(const char* data, std::size_t size)
{
    if (size == 0)
        return "";
    Block& block = blockWithRoom(size);
    char* at = block.bytes() + block.used;
    std::memcpy(at, data, size);
    block.used += size;
    return at;
}

bool ValueArena::contains(const char* data, std::size_t size) const
{
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    // The last block starting at or before data.
    const auto after = std::upper_bound(spans_.begin(), spans_.end(), at,
                                        [](std::uintptr_t start, const Span& span) { return start < span.start; });
    if (data == nullptr || after == spans_.begin())
        return false;
    const Span& span = *(after - 1);
    return size <= span.size && at - span.start <= span.size - size;
}
