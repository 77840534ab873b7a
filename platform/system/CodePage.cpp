#include "system/CodePage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <iconv.h>
#include <memory>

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

    bool valid() const
    {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv's failure value
        return cd_ != reinterpret_cast<iconv_t>(-1);
    }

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

// UTF-16 units handed to iconv at a time when encoding.
constexpr std::size_t kWindowUnits = 256;

// Number of UTF-16 units of the code point starting at unit index `at`.
std::size_t codePointUnits(const QString& text, qsizetype at)
{
    return at + 1 < text.size() && text.at(at).isHighSurrogate() && text.at(at + 1).isLowSurrogate() ? 2 : 1;
}

// Where the next of Unicode's tag characters (U+E0000 to U+E007F) starts, at
// or after unit index from; text.size() where none does. glibc's iconv drops
// them without a word, though GBK has no form for them either.
qsizetype nextTagCharacter(const QString& text, qsizetype from)
{
    for (qsizetype at = from; at + 1 < text.size(); ++at) {
        if (text.at(at).unicode() == 0xDB40 && text.at(at + 1).unicode() >= 0xDC00
            && text.at(at + 1).unicode() <= 0xDC7F)
            return at;
    }
    return text.size();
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
    qsizetype tag = nextTagCharacter(text, 0);
    while (inLeft > 0) {
        const auto here = static_cast<qsizetype>((in - start) / 2);
        if (here == tag) {
            if (strict)
                return std::nullopt;
            out.push_back('?');
            in += 4;
            inLeft -= 4;
            tag = nextTagCharacter(text, here + 2);
            continue;
        }
        // iconv takes all the input it is given into its internal form before
        // it meets a character without a GBK form, so each '?' would cost the
        // rest of the text; a bounded window keeps that cheap. It never ends
        // between the two halves of a surrogate pair, nor goes past a tag
        // character.
        std::size_t window = std::min({inLeft, kWindowUnits * 2, static_cast<std::size_t>(tag - here) * 2});
        const auto windowEnd = static_cast<qsizetype>((in - start + static_cast<std::ptrdiff_t>(window)) / 2);
        if (window < inLeft && window > 2 && text.at(windowEnd - 1).isHighSurrogate())
            window -= 2;
        std::size_t windowLeft = window;
        const int error = converter.step(in, windowLeft, out);
        inLeft -= window - windowLeft;
        if (error == 0)
            continue;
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

// Decoding code page 936 through a table of every single byte and every
// lead/trail pair, filled once from iconv itself, so it gives what the
// converter would, many times faster. Decoding is stateless: a byte either is
// a character, leads a pair, or does not decode; a lead whose pair does not
// decode (or that ends the text) becomes U+FFFD and the next byte is read
// afresh, as the converter loop below does.
class AnsiDecodeTable {
public:
    // Nothing when the converter is missing or behaves otherwise than assumed.
    static const AnsiDecodeTable* instance()
    {
        static const std::unique_ptr<AnsiDecodeTable> table = build();
        return table.get();
    }

    QString decode(const std::string& bytes) const
    {
        QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
        char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
        char16_t* out = begin;
        const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
        const std::size_t size = bytes.size();
        for (std::size_t at = 0; at < size;) {
            const unsigned char byte = in[at];
            if (kind_[byte] == Kind::Character) {
                *out++ = single_[byte];
                ++at;
                continue;
            }
            char16_t pair = 0;
            if (kind_[byte] == Kind::Lead && at + 1 < size)
                pair = pairs_[static_cast<std::size_t>(byte) << 8 | in[at + 1]];
            *out++ = pair != 0 ? pair : char16_t{0xFFFD};
            at += pair != 0 ? 2 : 1;
        }
        text.truncate(out - begin);
        return text;
    }

private:
    enum class Kind : unsigned char { Invalid, Character, Lead };

    // iconv on exactly these bytes: the UTF-16 units, the bytes taken and errno.
    struct Outcome {
        std::size_t units;
        char16_t unit;
        std::size_t taken;
        int error;
    };

    static Outcome convert(iconv_t cd, const unsigned char* bytes, std::size_t size)
    {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char input[2] = {static_cast<char>(bytes[0]), size > 1 ? static_cast<char>(bytes[1]) : '\0'};
        char16_t output[4] = {};
        char* in = input;
        auto* out = reinterpret_cast<char*>(output);
        std::size_t inLeft = size;
        std::size_t outLeft = sizeof output;
        const std::size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        const int error = rc == static_cast<std::size_t>(-1) ? errno : 0;
        return {(sizeof output - outLeft) / 2, output[0], size - inLeft, error};
    }

    static std::unique_ptr<AnsiDecodeTable> build()
    {
        const iconv_t cd = iconv_open(kWide, kAnsi);
        if (cd == reinterpret_cast<iconv_t>(-1))  // NOLINT(performance-no-int-to-ptr): iconv's failure value
            return nullptr;
        auto table = std::make_unique<AnsiDecodeTable>();
        const bool ok = table->fill(cd);
        iconv_close(cd);
        return ok ? std::move(table) : nullptr;
    }

    bool fill(iconv_t cd)
    {
        for (unsigned lead = 0; lead < 256; ++lead) {
            const unsigned char one[1] = {static_cast<unsigned char>(lead)};
            const Outcome alone = convert(cd, one, 1);
            if (alone.error == 0 && alone.units == 1 && alone.taken == 1) {
                kind_[lead] = Kind::Character;
                single_[lead] = alone.unit;
            } else if (alone.error == EINVAL && alone.units == 0 && alone.taken == 0) {
                kind_[lead] = Kind::Lead;
                for (unsigned trail = 0; trail < 256; ++trail) {
                    const unsigned char two[2] = {one[0], static_cast<unsigned char>(trail)};
                    const Outcome pair = convert(cd, two, 2);
                    if (pair.error == 0 && pair.units == 1 && pair.taken == 2 && pair.unit != 0)
                        pairs_[lead << 8 | trail] = pair.unit;
                    else if (pair.error != EILSEQ || pair.units != 0 || pair.taken != 0)
                        return false;
                }
            } else if (alone.error != EILSEQ || alone.units != 0 || alone.taken != 0) {
                return false;
            }
        }
        return true;
    }

    std::array<Kind, 256> kind_{};
    std::array<char16_t, 256> single_{};
    std::array<char16_t, 65536> pairs_{};  // lead << 8 | trail; 0 where the pair does not decode
};

}  // namespace

namespace {

// Code page 936 keeps ASCII byte for byte, and much of what is converted (the
// stored hex digits) is ASCII alone: that needs no converter.
std::optional<std::string> AsciiBytes(const QString& text)
{
    std::string bytes(static_cast<std::size_t>(text.size()), '\0');
    const ushort* units = text.utf16();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (units[i] >= 0x80)
            return std::nullopt;
        bytes[i] = static_cast<char>(units[i]);
    }
    return bytes;
}

}  // namespace

std::string AnsiFromText(const QString& text)
{
    if (std::optional<std::string> ascii = AsciiBytes(text))
        return *std::move(ascii);
    std::optional<std::string> ansi = convertToAnsi(text, false);
    return ansi ? *ansi : std::string(static_cast<std::size_t>(text.size()), '?');
}

std::optional<std::string> AnsiFromTextStrict(const QString& text)
{
    return convertToAnsi(text, true);
}

QString TextFromAnsi(const std::string& bytes)
{
    if (const AnsiDecodeTable* table = AnsiDecodeTable::instance())
        return table->decode(bytes);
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
    return QString(reinterpret_cast<const QChar*>(wide.data()), static_cast<qsizetype>(wide.size() / 2));
}
