#pragma once
// A private block of memory straight from the system, zero until written. In
// large pages where the system allows them, filling it costs a fault per 2 MiB
// rather than per 4 KiB; small pages suit memory that is written only here
// and there, since a large page is all there as soon as one byte is written.

#include <cstddef>

class AnonymousMemory {
public:
    enum class Pages { Large, Small };
    // Throws std::bad_alloc when the system has no room.
    AnonymousMemory(std::size_t size, Pages pages);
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
