#include "ValueArena.h"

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
    spans_.emplace(block.bytes(), block.capacity());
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
    if (data == nullptr || spans_.empty())
        return false;
    // The last block starting at or before data.
    auto span = spans_.upper_bound(data);
    if (span == spans_.begin())
        return false;
    --span;
    const auto offset = reinterpret_cast<std::uintptr_t>(data) - reinterpret_cast<std::uintptr_t>(span->first);
    return size <= span->second && offset <= span->second - size;
}
