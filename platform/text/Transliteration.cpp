/*
 * Runs text through two ICU transliterators, one for simplified characters and one for the pinyin
 * of names. Each public function keeps its own static Transliteration, whose constructor also
 * works out which characters the rules can change. On each call, apply uses that set to return
 * untouched text early and otherwise transliterates a copy.
 */
#include "text/Transliteration.h"

#include <unicode/translit.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

static_assert(sizeof(UChar) == sizeof(QChar), "ICU and Qt share UTF-16 code units");

class Transliteration {
public:
    explicit Transliteration(const char* id)
    {
        UErrorCode status = U_ZERO_ERROR;
        transliterator_.reset(
            icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
        // Both the status and the pointer must be good before getSourceSet uses the object. A
        // throw here leaves the caller's static unbuilt, so the next call tries again.
        if (U_FAILURE(status) || !transliterator_)
            throw std::runtime_error(std::string("ICU cannot make the transliterator ") + id + ": "
                                     + u_errorName(status));
        transliterator_->getSourceSet(changeable_);
        // Freezing makes the set immutable and lets ICU optimize it for the span call in apply.
        changeable_.freeze();
    }

    QString apply(const QString& text) const
    {
        // ICU counts code units in int32_t, so a longer text would be cut wrongly by the cast
        // below.
        if (text.size() > std::numeric_limits<int32_t>::max())
            throw std::runtime_error("text too long to transliterate");
        const auto* units = reinterpret_cast<const UChar*>(text.constData());  // NOLINT: same code units
        const auto length = static_cast<int32_t>(text.size());
        // Most texts hold nothing the transliterator would change; those need
        // no copy and no pass through its rules.
        if (changeable_.span(units, length, USET_SPAN_NOT_CONTAINED) == length)
            return text;
        icu::UnicodeString buffer(units, length);
        transliterator_->transliterate(buffer);
        return QString(reinterpret_cast<const QChar*>(buffer.getBuffer()), buffer.length());  // NOLINT: same code units
    }

private:
    std::unique_ptr<icu::Transliterator> transliterator_;
    icu::UnicodeSet changeable_;
};

}  // namespace

QString ToSimplified(const QString& text)
{
    static const Transliteration simplified("Hant-Hans");
    return simplified.apply(text);
}

QString NameReading(const QString& text)
{
    static const Transliteration reading("Han-Latin/Names");
    return reading.apply(text);
}
