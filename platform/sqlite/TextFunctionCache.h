#pragma once
// The results a text function gave on one connection, as the UTF-8 bytes
// SQLite holds: computed at most once per distinct argument, and kept where
// they are, so that SQLite can be handed them without a copy.

#include <QHash>
#include <QString>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ValueArena;

class TextFunctionCache {
public:
    using Function = std::function<QString(const QString&)>;
    explicit TextFunctionCache(Function function) : function_(std::move(function)) {}

    // Texts that lie in the arena are known by their place there, without
    // hashing them: the arena does not change until the next Forget.
    void Remember(const ValueArena* arena) { arena_ = arena; }
    void Forget();

    struct Result {
        std::string utf8;
        bool zeroFree;  // no zero byte before its end: its terminator is its only one
    };
    // The function's result for argument; throws what the function throws.
    const Result& ResultFor(std::string_view argument);

private:
    struct SampledHash {
        std::size_t operator()(std::string_view bytes) const;
    };
    struct PlacedResult {
        const char* place;
        std::size_t size;
        const Result* result;
    };
    const Result& computed(std::string_view argument, bool placed);

    Function function_;
    const ValueArena* arena_ = nullptr;
    // Keys are views into the arena or into ownedArguments_.
    std::unordered_map<std::string_view, Result, SampledHash> byText_;
    // Placed arguments in the order first asked for. A statement scanning a
    // table asks for them in the same order each time, so the one after the
    // last found is tried before the hash.
    std::vector<PlacedResult> placed_;
    std::size_t nextPlaced_ = 0;
    QHash<const char*, std::size_t> byPlace_;  // into placed_
    std::deque<std::string> ownedArguments_;
};
