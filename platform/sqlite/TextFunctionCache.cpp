#include "sqlite/TextFunctionCache.h"

#include "sqlite/ValueArena.h"

#include <QByteArray>

// Hashes a text by its length and a few samples of it: the arguments are long
// cipher texts, and hashing all of each would cost more than the rest of the
// lookup. Equality still compares the whole text.
std::size_t TextFunctionCache::SampledHash::operator()(std::string_view bytes) const
{
    constexpr std::size_t kSample = 32;
    const std::hash<std::string_view> hash;
    if (bytes.size() <= 3 * kSample)
        return hash(bytes);
    const std::size_t middle = bytes.size() / 2 - kSample / 2;
    std::size_t h = bytes.size();
    h = h * 31 + hash(bytes.substr(0, kSample));
    h = h * 31 + hash(bytes.substr(middle, kSample));
    h = h * 31 + hash(bytes.substr(bytes.size() - kSample));
    return h;
}

void TextFunctionCache::Forget()
{
    arena_ = nullptr;
    byPlace_.clear();
    placed_.clear();
    nextPlaced_ = 0;
    byText_.clear();
    ownedArguments_.clear();
}

const TextFunctionCache::Result& TextFunctionCache::ResultFor(std::string_view argument)
{
    if (!arena_ || !arena_->contains(argument.data(), argument.size()))
        return computed(argument, false);
    const auto matches = [&argument](const PlacedResult& placed) {
        return placed.place == argument.data() && placed.size == argument.size();
    };
    if (nextPlaced_ < placed_.size() && matches(placed_[nextPlaced_]))
        return *placed_[nextPlaced_++].result;
    if (const auto known = byPlace_.constFind(argument.data()); known != byPlace_.cend() && matches(placed_[*known])) {
        nextPlaced_ = *known + 1;
        return *placed_[*known].result;
    }
    const Result& result = computed(argument, true);
    byPlace_.insert(argument.data(), placed_.size());
    placed_.push_back({argument.data(), argument.size(), &result});
    nextPlaced_ = placed_.size();
    return result;
}

const TextFunctionCache::Result& TextFunctionCache::computed(std::string_view argument, bool placed)
{
    if (const auto cached = byText_.find(argument); cached != byText_.end())
        return cached->second;
    const QByteArray utf8 =
        function_(QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size()))).toUtf8();
    // An argument from the arena stays there; any other is kept here.
    const std::string_view key = placed ? argument : std::string_view(ownedArguments_.emplace_back(argument));
    Result result{std::string(utf8.constData(), static_cast<std::size_t>(utf8.size())), !utf8.contains('\0')};
    return byText_.emplace(key, std::move(result)).first->second;
}
