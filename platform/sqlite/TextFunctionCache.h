#pragma once
// The results a text function gave on one connection, as the UTF-8 bytes
// SQLite holds: computed at most once per distinct argument, and kept where
// they are, so that SQLite can be handed them without a copy.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct JetSnapshot;
struct SnapshotCell;
struct SnapshotTable;
class ValueArena;

class TextFunctionCache {
public:
    using Function = std::function<QString(const QString&)>;
    // OnDemand computes each result when it is first asked for. WholeColumn,
    // for a function that may run on several threads at once, computes the
    // results for every value of the snapshot column the first argument asked
    // for lies in, at once on all the cores this process may use: a statement
    // that calls a function on a column mostly scans all of it. On one core it
    // is OnDemand.
    enum class Ahead { OnDemand, WholeColumn };
    explicit TextFunctionCache(Function function, Ahead ahead = Ahead::OnDemand)
        : function_(std::move(function)), ahead_(ahead)
    {
    }

    // Texts that lie in the snapshot's arena are known by their place there,
    // without hashing them: the arena does not change until the next Forget.
    void Remember(JetSnapshot* snapshot);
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
    Result resultOf(std::string_view argument) const;
    const Result& computed(std::string_view argument, bool placed);
    const Result& placedResult(std::string_view argument);
    const Result& keepPlaced(std::string_view argument, const Result& result);
    // Computes ahead for the column holding argument; false when there is none.
    bool computeColumnOf(std::string_view argument);
    // What the column's cells read and give, by the cells' places in a list.
    struct ColumnResults {
        std::vector<QByteArray> read;  // a long value's text
        std::vector<std::optional<Result>> results;
    };
    // The column's cells not computed yet.
    std::vector<SnapshotCell*> cellsToCompute(SnapshotTable& table, std::size_t column);
    ColumnResults computeAll(const std::vector<SnapshotCell*>& cells, unsigned cores) const;
    void keepComputed(const std::vector<SnapshotCell*>& cells, ColumnResults& computed);

    Function function_;
    Ahead ahead_;
    JetSnapshot* snapshot_ = nullptr;
    const ValueArena* arena_ = nullptr;
    bool computedAhead_ = false;  // once per connection: a column scanned is a column cached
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
