#pragma once
// The pages of a Jet 4.0 file, one at a time: held in memory whole, read from
// the file a window at a time, so that a pass over its long values need not
// hold the file whole, or copied as first asked for into an image of the file.

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

class JetPages {
public:
    virtual ~JetPages() = default;
    virtual std::size_t count() const = 0;
    // Page n's bytes, valid until the next call; nullptr when it cannot be read.
    virtual const unsigned char* page(std::size_t n) const = 0;
    // The same for a look only, valid until the next call; a source that
    // keeps what it is asked for keeps nothing of this.
    virtual const unsigned char* peek(std::size_t n) const { return page(n); }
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
// pages there were when it was made. Each read takes a window of pages: long
// values mostly lie near one another, so one read serves many of them; pages
// far apart are better read one at a time.
class JetPagesFromFile : public JetPages {
public:
    static constexpr std::size_t kLongValueWindow = 64;

    JetPagesFromFile(int fd, std::size_t size, std::size_t windowPages = kLongValueWindow);

    std::size_t count() const override { return count_; }
    const unsigned char* page(std::size_t n) const override;

private:
    int fd_;
    std::size_t count_;
    std::size_t windowPages_;
    std::unique_ptr<unsigned char[]> window_;
    mutable std::size_t first_ = 0;  // the window's first page
    mutable std::size_t held_ = 0;   // pages in the window
};

// The pages of another source copied, each when first asked for, into a
// private image of the whole file, where they stay: a page once seen reads the
// same whatever happens to the file, and its pointer stays valid. Pages never
// asked for read as zeros in the image and cost no memory. page() copies
// behind const, as a cache does: an instance belongs to one thread at a time
// (the connection's).
class JetPagesCopied : public JetPages {
public:
    // source must outlive this.
    explicit JetPagesCopied(const JetPages& source);

    std::size_t count() const override { return count_; }
    const unsigned char* page(std::size_t n) const override;
    // A page not copied yet is read from the source and left there.
    const unsigned char* peek(std::size_t n) const override;
    // The image, count() pages long.
    const unsigned char* image() const { return image_.get(); }

private:
    struct Freer {
        void operator()(unsigned char* bytes) const { std::free(bytes); }
    };

    const JetPages& source_;
    std::size_t count_;
    std::unique_ptr<unsigned char, Freer> image_;
    mutable std::vector<bool> copied_;
};

// The pages of a file the program wrote from bytes it still holds, each
// compared with what was written as it is read: a page that differs (changed
// from outside since) throws JetReadError, and is never read as other rows.
class JetPagesAsWritten : public JetPages {
public:
    // written: count() pages, outliving this.
    JetPagesAsWritten(std::unique_ptr<JetPages> file, const unsigned char* written);

    std::size_t count() const override { return file_->count(); }
    const unsigned char* page(std::size_t n) const override;

private:
    std::unique_ptr<JetPages> file_;
    const unsigned char* written_;
};

// The pages of the file open on fd, of size bytes, read a window at a time;
// compared with what the program wrote there, when it did (written, size
// bytes, or nullptr).
std::unique_ptr<JetPages> JetFilePages(int fd, std::size_t size, const unsigned char* written,
                                       std::size_t windowPages = JetPagesFromFile::kLongValueWindow);
