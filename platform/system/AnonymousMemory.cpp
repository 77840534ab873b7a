/*
 * Owns one anonymous memory mapping, which moves hand over and the destructor unmaps; null data
 * with size 0 means it owns nothing.
 */
#include "system/AnonymousMemory.h"

#include <sys/mman.h>

#include <new>
#include <utility>

AnonymousMemory::AnonymousMemory(std::size_t size, Pages pages) : size_(size)
{
    // mmap refuses a length of 0, so an empty block stays unmapped.
    if (size_ == 0)
        return;
    void* at = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED)
        throw std::bad_alloc();
    data_ = static_cast<unsigned char*>(at);
    if (pages == Pages::Large)
        ::madvise(data_, size_, MADV_HUGEPAGE);  // advice only: small pages work too
}

AnonymousMemory::~AnonymousMemory()
{
    release();
}

AnonymousMemory::AnonymousMemory(AnonymousMemory&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0))
{
}

AnonymousMemory& AnonymousMemory::operator=(AnonymousMemory&& other) noexcept
{
    // Without this test, self-assignment would unmap the block it should keep.
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void AnonymousMemory::release()
{
    // Moved-from and empty blocks hold null and have nothing to unmap.
    if (data_)
        ::munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
}
