#pragma once
// Bytes that stay where they were put until the arena goes: texts and blobs
// of a loaded database, handed out by address. Filled once, then only read.

#include "system/AnonymousMemory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ValueArena {
public:
    // A copy of [data, data + size) that keeps its address for the arena's life.
    const char* store(const char* data, std::size_t size);
    // Whether [data, data + size) lies wholly inside one stored block.
    bool contains(const char* data, std::size_t size) const;

private:
    struct Block {
        AnonymousMemory memory;
        std::size_t used = 0;
        char* bytes() const { return reinterpret_cast<char*>(memory.data()); }
        std::size_t capacity() const { return memory.size(); }
    };
    Block& blockWithRoom(std::size_t size);

    struct Span {
        std::uintptr_t start;
        std::size_t size;
    };
    std::vector<Block> blocks_;
    std::vector<Span> spans_;  // every block's, by address: a search touches a few cache lines
};
