#pragma once
// The pages of a Jet 4.0 file, one at a time: held in memory whole, or read
// from the file a window at a time, so that a pass over its long values need
// not hold the file whole.

#include <cstddef>
#include <memory>

class JetPages {
public:
    virtual ~JetPages() = default;
    virtual std::size_t count() const = 0;
    // Page n's bytes, valid until the next call; nullptr when it cannot be read.
    virtual const unsigned char* page(std::size_t n) const = 0;
};

class JetPagesInMemory : public JetPages {
public:
    JetPagesInMemory(const unsigned char* data, std::size_t size);
    std::size_t count() const override { return count_; }
    const unsigned char* page(std::size_t n) const override;

private:
    const unsigned char* data_;
    std::size_t count_;
};

// Reads with pread on a descriptor the caller keeps open, and never past the
// pages there were when it was made.
class JetPagesFromFile : public JetPages {
public:
    JetPagesFromFile(int fd, std::size_t size);

    std::size_t count() const override { return count_; }
    const unsigned char* page(std::size_t n) const override;

private:
    int fd_;
    std::size_t count_;
    std::unique_ptr<unsigned char[]> window_;
    mutable std::size_t first_ = 0;  // the window's first page
    mutable std::size_t held_ = 0;   // pages in the window
};
