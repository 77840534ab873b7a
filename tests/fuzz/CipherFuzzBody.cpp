/*
 * Splits a fuzz input into a key and a text and checks invariants of the content cipher and the
 * code page conversions on them. CheckCipherInput runs the checks in turn and stops at the first
 * that returns a message. CheckDecipher goes first because it also yields the deciphered text that
 * a later check takes. The text part serves as hex digits, as plain content and as raw UTF-16.
 */
#include "CipherFuzzBody.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "store/Unit_DESCrypt.h"
#include "system/CodePage.h"

namespace fuzzbody {
namespace {

bool IsHexDigit(char c)
{
    // isxdigit is undefined for negative values other than EOF, which a char from 0x80 up can
    // have.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

std::string WithCase(std::string text, int (*convert)(int))
{
    for (char& c : text)
        c = static_cast<char>(convert(static_cast<unsigned char>(c)));
    return text;
}

std::string CheckDecipher(const std::string& hex, const std::string& key, std::string& plain)
{
    plain = DecipherHexText(hex, key);
    if (plain.find('\0') != std::string::npos)
        return "deciphered text holds a zero byte";
    // An empty text counts as not all hex, so it has to decipher to nothing. The reverse is not
    // asked: hex digits may decipher to nothing too.
    const bool allHex = !hex.empty() && std::all_of(hex.begin(), hex.end(), IsHexDigit);
    if (!allHex && !plain.empty())
        return "a text that is not all hex digits deciphered to bytes";
    if (DecipherHexText(WithCase(hex, std::toupper), key) != plain
        || DecipherHexText(WithCase(hex, std::tolower), key) != plain) {
        return "upper- and lower-case digits decipher differently";
    }
    // Compares the texts and not the digits, since hex in either case deciphers alike but is
    // enciphered one way.
    if (!plain.empty() && DecipherHexText(EncipherToHexText(plain, key), key) != plain) {
        return "deciphered text does not survive enciphering again";
    }
    return {};
}

// Any byte string without zero bytes is valid content.
std::string CheckRoundTrip(std::string_view bytes, const std::string& key)
{
    const std::string plain(bytes.substr(0, bytes.find('\0')));
    const std::string hex = EncipherToHexText(plain, key);
    // Eight bytes make a block of 16 digits and a part block counts as whole: 9 bytes give 16 / 8
    // * 16 = 32 digits, no bytes give 0.
    if (hex.size() != (plain.size() + 7) / 8 * 16)
        return "cipher text has the wrong length";
    if (DecipherHexText(hex, key) != plain)
        return "enciphered text does not decipher to itself";
    return {};
}

// The detail view's conversions: plain bytes to text and back to bytes.
std::string CheckCodePage(const std::string& plain)
{
    const QString text = TextFromAnsi(plain);
    if (text.size() > static_cast<qsizetype>(plain.size()))
        return "decoding made more units than bytes";
    if (text.contains(QChar(0)))
        return "decoded text holds U+0000";
    const std::string back = AnsiFromText(text);
    if (back.find('\0') != std::string::npos)
        return "re-encoded bytes hold a zero byte";
    if (const std::optional<std::string> strict = AnsiFromTextStrict(text); strict && *strict != back) {
        return "strict and lenient encoding disagree";
    }
    // U+FFFD marks bytes that could not be decoded, and those may change. The check after this one
    // still wants a second trip to change nothing.
    if (!text.contains(QChar::ReplacementCharacter) && back != plain) {
        return "bytes that decoded cleanly do not encode back to themselves";
    }
    if (AnsiFromText(TextFromAnsi(back)) != back)
        return "re-encoded bytes do not round-trip";
    return {};
}

// Raw input read as UTF-16 units, lone surrogates included.
std::string CheckEncoding(std::string_view bytes)
{
    // An odd last byte is left out: 5 bytes give 2 units.
    const QString text(reinterpret_cast<const QChar*>(bytes.data()), static_cast<qsizetype>(bytes.size() / 2));
    const std::string lenient = AnsiFromText(text);
    if (const std::optional<std::string> strict = AnsiFromTextStrict(text); strict && *strict != lenient) {
        return "strict and lenient encoding of UTF-16 disagree";
    }
    if (lenient.size() < static_cast<std::size_t>(text.toUcs4().size())) {
        return "encoding dropped a code point";
    }
    return {};
}

}  // namespace

std::string CheckCipherInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Empty input is tested first, as size - 1 would wrap and data[0] would not exist. A first
    // byte of 37 asks for 37 % 16 = 5 key bytes; with 4 bytes of input the key gets the remaining
    // 3 and the hex text is empty.
    const std::size_t keyLength = input.empty() ? 0 : std::min<std::size_t>(data[0] % 16u, size - 1);
    const std::string key(input.substr(std::min<std::size_t>(1, size), keyLength));
    const std::string hex(input.substr(std::min<std::size_t>(1 + keyLength, size)));

    std::string plain;
    std::string problem = CheckDecipher(hex, key, plain);
    if (problem.empty())
        problem = CheckRoundTrip(hex, key);
    if (problem.empty())
        problem = CheckCodePage(plain);
    // Cut at the first zero byte, as CheckCodePage reports a zero in the decoded text as a
    // failure.
    if (problem.empty())
        problem = CheckCodePage(hex.substr(0, hex.find('\0')));
    if (problem.empty())
        problem = CheckEncoding(hex);
    return problem;
}

}  // namespace fuzzbody
