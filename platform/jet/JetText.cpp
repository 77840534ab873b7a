#include "jet/JetText.h"

namespace {

QString decodeCompressed(const unsigned char* bytes, std::size_t size)
{
    // At most one character per byte.
    QString text(static_cast<qsizetype>(size), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    char16_t* const begin = out;
    bool compressed = true;
    std::size_t at = 0;
    while (at < size) {
        if (bytes[at] == 0) {
            compressed = !compressed;
            ++at;
        } else if (compressed) {
            *out++ = bytes[at++];
        } else if (at + 1 < size) {
            *out++ = static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8));
            at += 2;
        } else {
            break;  // an odd byte left in plain mode carries no character
        }
    }
    text.truncate(out - begin);
    return text;
}

}  // namespace

QString DecodeJetText(const unsigned char* bytes, std::size_t size)
{
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return decodeCompressed(bytes + 2, size - 2);
    QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (std::size_t i = 0; i + 1 < size; i += 2)
        out[i / 2] = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    return text;
}

namespace {

// Whether every unit of Width bytes is U+0001..U+007F. No early exit: the
// loop is one the compiler can run many units at a time.
template <std::size_t Width>
bool allPlainAscii(const unsigned char* bytes, std::size_t units)
{
    unsigned outside = 0;
    for (std::size_t i = 0; i < units; ++i) {
        const unsigned unit = Width == 1 ? bytes[i] : bytes[2 * i] | unsigned{bytes[2 * i + 1]} << 8;
        outside |= static_cast<unsigned>(unit - 1 >= 0x7F);
    }
    return outside == 0;
}

}  // namespace

QByteArray DecodeJetTextToUtf8(const unsigned char* bytes, std::size_t size)
{
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        if (allPlainAscii<1>(bytes + 2, size - 2))
            return QByteArray(reinterpret_cast<const char*>(bytes + 2), static_cast<qsizetype>(size - 2));
    } else if (size % 2 == 0 && allPlainAscii<2>(bytes, size / 2)) {
        QByteArray narrow(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
        char* out = narrow.data();
        for (std::size_t i = 0; i < size / 2; ++i)
            out[i] = static_cast<char>(bytes[2 * i]);
        return narrow;
    }
    return DecodeJetText(bytes, size).toUtf8();
}
