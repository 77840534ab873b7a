#include "CodePage.h"

#include <cerrno>
#include <cstddef>
#include <iconv.h>

// glibc's CP936 (an alias of its GBK module) matches Windows code page 936 where
// the two usually differ: 0x80 <-> U+20AC, 0xA1A4 -> U+00B7, 0xA1AA -> U+2014.

namespace {

constexpr char kAnsi[] = "CP936";
constexpr char kWide[] = "UTF-16LE";

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of [in, in + inLeft) as it can into out; returns errno
    // of the stop (0 when all input was taken). A loop, not recursion per
    // buffer: texts of megabytes must not exhaust the stack.
    int step(const char*& in, std::size_t& inLeft, std::string& out)
    {
        char buffer[4096];
        for (;;) {
            char* inPtr = const_cast<char*>(in);
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t rc = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            const int error = rc == static_cast<std::size_t>(-1) ? errno : 0;
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            in = inPtr;
            if (error != E2BIG)
                return error;
        }
    }

    void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t cd_;
};

Converter& toAnsi()
{
    thread_local Converter converter(kAnsi, kWide);
    return converter;
}

Converter& fromAnsi()
{
    thread_local Converter converter(kWide, kAnsi);
    return converter;
}

// Number of UTF-16 units of the code point starting at unit index `at`.
std::size_t codePointUnits(const QString& text, qsizetype at)
{
    return at + 1 < text.size() && text.at(at).isHighSurrogate()
                   && text.at(at + 1).isLowSurrogate()
               ? 2
               : 1;
}

// Converts text to GBK; each code point without a GBK form either becomes '?'
// (lenient) or ends the conversion with nothing (strict).
std::optional<std::string> convertToAnsi(const QString& text, bool strict)
{
    Converter& converter = toAnsi();
    if (!converter.valid())
        return std::nullopt;
    converter.reset();
    const char* const start = reinterpret_cast<const char*>(text.utf16());
    const char* in = start;
    std::size_t inLeft = static_cast<std::size_t>(text.size()) * 2;
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()) * 2);
    while (inLeft > 0) {
        if (converter.step(in, inLeft, out) == 0)
            break;
        if (strict)
            return std::nullopt;
        // EILSEQ, or EINVAL for a high surrogate at the very end.
        const auto at = static_cast<qsizetype>((in - start) / 2);
        const std::size_t skip = codePointUnits(text, at) * 2;
        out.push_back('?');
        in += skip;
        inLeft -= skip;
        converter.reset();
    }
    return out;
}

} // namespace

std::string AnsiFromText(const QString& text)
{
    std::optional<std::string> ansi = convertToAnsi(text, false);
    return ansi ? *ansi : std::string(static_cast<std::size_t>(text.size()), '?');
}

std::optional<std::string> AnsiFromTextStrict(const QString& text)
{
    return convertToAnsi(text, true);
}

QString TextFromAnsi(const std::string& bytes)
{
    Converter& converter = fromAnsi();
    if (!converter.valid())
        return QString(static_cast<qsizetype>(bytes.size()), QChar::ReplacementCharacter);
    converter.reset();
    const char* in = bytes.data();
    std::size_t inLeft = bytes.size();
    std::string wide;
    wide.reserve(bytes.size() * 2);
    static constexpr char kReplacement[] = {'\xFD', '\xFF'};
    while (inLeft > 0) {
        if (converter.step(in, inLeft, wide) == 0)
            break;
        // A byte that starts no valid sequence, or a lead byte cut off at the end.
        wide.append(kReplacement, sizeof kReplacement);
        ++in;
        --inLeft;
        converter.reset();
    }
    return QString(reinterpret_cast<const QChar*>(wide.data()),
                   static_cast<qsizetype>(wide.size() / 2));
}
