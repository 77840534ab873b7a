#include "jet/JetPages.h"

#include "jet/JetFormat.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

using jetformat::kPageSize;

namespace {

// Long values mostly lie near one another; one read serves many of them.
constexpr std::size_t kWindowPages = 64;

}  // namespace

JetPagesInMemory::JetPagesInMemory(const unsigned char* data, std::size_t size) : data_(data), count_(size / kPageSize)
{
}

const unsigned char* JetPagesInMemory::page(std::size_t n) const
{
    return n < count_ ? data_ + n * kPageSize : nullptr;
}

JetPagesFromFile::JetPagesFromFile(int fd, std::size_t size)
    : fd_(fd),
      count_(size / kPageSize),
      window_(std::make_unique_for_overwrite<unsigned char[]>(kWindowPages * kPageSize))
{
}

const unsigned char* JetPagesFromFile::page(std::size_t n) const
{
    if (n >= count_)
        return nullptr;
    if (n < first_ || n >= first_ + held_) {
        const std::size_t pages = std::min(kWindowPages, count_ - n);
        const std::size_t wanted = pages * kPageSize;
        std::size_t done = 0;
        while (done < wanted) {
            const ssize_t got =
                ::pread(fd_, window_.get() + done, wanted - done, static_cast<off_t>(n * kPageSize + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        first_ = n;
        held_ = done / kPageSize;
        if (held_ == 0)
            return nullptr;  // the file is shorter than it was
    }
    return window_.get() + (n - first_) * kPageSize;
}
