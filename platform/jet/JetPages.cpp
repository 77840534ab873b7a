/*
 * Serves a file's bytes in units of kPageSize through sources that share one interface and can be
 * stacked. One indexes a caller's buffer, one refills a window with pread, and two wrap another
 * source, either to keep copies of its pages or to compare them with a reference buffer. Sizes are
 * divided down to whole pages, so a trailing partial page is not served.
 */
#include "jet/JetPages.h"

#include "jet/JetFormat.h"
#include "jet/JetReader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

using jetformat::kPageSize;

JetPagesInMemory::JetPagesInMemory(const unsigned char* data, std::size_t size) : data_(data), count_(size / kPageSize)
{
}

const unsigned char* JetPagesInMemory::page(std::size_t n) const
{
    return n < count_ ? data_ + n * kPageSize : nullptr;
}

JetPagesFromFile::JetPagesFromFile(int fd, std::size_t size, std::size_t windowPages)
    : fd_(fd),
      count_(size / kPageSize),
      windowPages_(std::max<std::size_t>(windowPages, 1)),
      window_(std::make_unique_for_overwrite<unsigned char[]>(windowPages_ * kPageSize))
{
}

const unsigned char* JetPagesFromFile::page(std::size_t n) const
{
    if (n >= count_)
        return nullptr;
    // held_ starts at 0, so the first call always reads. With first_ 10 and held_ 64, pages 10 to
    // 73 are served from memory, while 9 or 74 refills the window starting at that page.
    if (n < first_ || n >= first_ + held_) {
        const std::size_t pages = std::min(windowPages_, count_ - n);
        const std::size_t wanted = pages * kPageSize;
        std::size_t done = 0;
        // pread may return fewer bytes than asked, so reading goes on until the window is full,
        // the file ends or an error other than EINTR occurs.
        while (done < wanted) {
            const ssize_t got =
                ::pread(fd_, window_.get() + done, wanted - done, static_cast<off_t>(n * kPageSize + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        // Updated even after a failed read, since the buffer may already be overwritten. The
        // division drops a partly read last page.
        first_ = n;
        held_ = done / kPageSize;
        if (held_ == 0)
            return nullptr;  // the file is shorter than it was
    }
    return window_.get() + (n - first_) * kPageSize;
}

JetPagesCopied::JetPagesCopied(const JetPages& source)
    : source_(source),
      count_(source.count()),
      // calloc: the image's untouched pages stay the system's shared zero page.
      image_(static_cast<unsigned char*>(std::calloc(std::max<std::size_t>(count_, 1), kPageSize))),
      copied_(count_)
{
    if (!image_)
        throw std::bad_alloc();
}

const unsigned char* JetPagesCopied::page(std::size_t n) const
{
    if (n >= count_)
        return nullptr;
    unsigned char* copy = image_.get() + n * kPageSize;
    if (!copied_[n]) {
        const unsigned char* original = source_.page(n);
        if (!original)
            return nullptr;
        std::memcpy(copy, original, kPageSize);
        // Set only after the copy, so a page that could not be read is tried again next time.
        copied_[n] = true;
    }
    return copy;
}

const unsigned char* JetPagesCopied::peek(std::size_t n) const
{
    if (n >= count_)
        return nullptr;
    return copied_[n] ? image_.get() + n * kPageSize : source_.page(n);
}

JetPagesAsWritten::JetPagesAsWritten(std::unique_ptr<JetPages> file, const unsigned char* written)
    : file_(std::move(file)), written_(written)
{
}

const unsigned char* JetPagesAsWritten::page(std::size_t n) const
{
    const unsigned char* bytes = file_->page(n);
    // The null test comes first, so a page the source refuses is never looked up in written_.
    if (bytes && std::memcmp(bytes, written_ + n * kPageSize, kPageSize) != 0)
        throw JetReadError("page " + std::to_string(n) + " differs from what the program wrote");
    return bytes;
}

std::unique_ptr<JetPages> JetFilePages(int fd, std::size_t size, const unsigned char* written, std::size_t windowPages)
{
    auto pages = std::make_unique<JetPagesFromFile>(fd, size, windowPages);
    if (!written)
        return pages;
    return std::make_unique<JetPagesAsWritten>(std::move(pages), written);
}
