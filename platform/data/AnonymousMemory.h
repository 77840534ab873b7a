#pragma once
// A private block of memory straight from the system, asked for in large pages
// where the system allows them: filling it then costs a fault per 2 MiB rather
// than per 4 KiB, which is most of the time of reading a large file in.

#include <cstddef>

class AnonymousMemory {
public:
    // Throws std::bad_alloc when the system has no room.
    explicit AnonymousMemory(std::size_t size);
    ~AnonymousMemory();
    AnonymousMemory(AnonymousMemory&& other) noexcept;
    AnonymousMemory& operator=(AnonymousMemory&& other) noexcept;
    AnonymousMemory(const AnonymousMemory&) = delete;
    AnonymousMemory& operator=(const AnonymousMemory&) = delete;

    unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    void release();
    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};
