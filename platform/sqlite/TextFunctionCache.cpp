#include "sqlite/TextFunctionCache.h"

#include "sqlite/JetSnapshot.h"
#include "sqlite/ValueArena.h"

#include <QByteArray>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

namespace {

// The cores this process may run on, which a CPU mask can make fewer than
// the machine has.
unsigned UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
    return std::max(std::thread::hardware_concurrency(), 1U);
}

struct ColumnPlace {
    SnapshotTable* table = nullptr;
    std::size_t column = 0;
};

// The column whose stored text argument is, found by its address.
std::optional<ColumnPlace> ColumnOf(JetSnapshot& snapshot, std::string_view argument)
{
    for (SnapshotTable& table : snapshot.tables) {
        for (std::size_t row = 0; row < table.definition.rows; ++row) {
            for (std::size_t column = 0; table.decoded[row] && column < table.definition.columns.size(); ++column) {
                const SnapshotCell& cell = table.decodedCell(row, column);
                if (cell.kind == SnapshotCell::Kind::Text && cell.bytes == argument.data()
                    && cell.size == argument.size())
                    return ColumnPlace{&table, column};
            }
        }
    }
    return std::nullopt;
}

// Runs work(i, state) for every i below count on up to `threads` threads,
// this one among them, a batch at a time; each thread makes its own state.
template <class MakeState, class Work>
void InParallel(std::size_t count, unsigned threads, const MakeState& makeState, const Work& work)
{
    constexpr std::size_t kBatch = 16;
    std::atomic<std::size_t> next{0};
    const auto run = [&] {
        auto state = makeState();
        for (std::size_t start; (start = next.fetch_add(kBatch)) < count;)
            for (std::size_t i = start; i < std::min(start + kBatch, count); ++i)
                work(i, state);
    };
    std::vector<std::jthread> helpers;
    for (unsigned t = 1; t < threads; ++t)
        helpers.emplace_back(run);
    run();
}

bool IsLongText(const SnapshotCell& cell)
{
    return cell.kind == SnapshotCell::Kind::LongText;
}

}  // namespace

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

void TextFunctionCache::Remember(JetSnapshot* snapshot)
{
    snapshot_ = snapshot;
    arena_ = snapshot ? &snapshot->arena : nullptr;
}

void TextFunctionCache::Forget()
{
    snapshot_ = nullptr;
    arena_ = nullptr;
    computedAhead_ = false;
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
    if (!computedAhead_ && ahead_ == Ahead::WholeColumn && computeColumnOf(argument))
        return ResultFor(argument);
    return keepPlaced(argument, computed(argument, true));
}

const TextFunctionCache::Result& TextFunctionCache::keepPlaced(std::string_view argument, const Result& result)
{
    byPlace_.insert(argument.data(), placed_.size());
    placed_.push_back({argument.data(), argument.size(), &result});
    nextPlaced_ = placed_.size();
    return result;
}

TextFunctionCache::Result TextFunctionCache::resultOf(std::string_view argument) const
{
    const QByteArray utf8 =
        function_(QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size()))).toUtf8();
    return {std::string(utf8.constData(), static_cast<std::size_t>(utf8.size())), !utf8.contains('\0')};
}

const TextFunctionCache::Result& TextFunctionCache::computed(std::string_view argument, bool placed)
{
    if (const auto cached = byText_.find(argument); cached != byText_.end())
        return cached->second;
    Result result = resultOf(argument);
    // An argument from the arena stays there; any other is kept here.
    const std::string_view key = placed ? argument : std::string_view(ownedArguments_.emplace_back(argument));
    return byText_.emplace(key, std::move(result)).first->second;
}

bool TextFunctionCache::computeColumnOf(std::string_view argument)
{
    computedAhead_ = true;
    const unsigned cores = UsableCores();
    const std::optional<ColumnPlace> place = cores > 1 && snapshot_ ? ColumnOf(*snapshot_, argument) : std::nullopt;
    if (!place)
        return false;
    const std::vector<SnapshotCell*> cells = cellsToCompute(*place->table, place->column);
    ColumnResults results = computeAll(cells, cores);
    keepComputed(cells, results);
    nextPlaced_ = 0;
    return true;
}

std::vector<SnapshotCell*> TextFunctionCache::cellsToCompute(SnapshotTable& table, std::size_t column)
{
    // The rows are decoded here, on this thread, where libmdb reads them.
    std::vector<SnapshotCell*> cells;
    for (std::size_t row = 0; row < table.definition.rows; ++row) {
        SnapshotCell* stored = nullptr;
        try {
            stored = &snapshot_->Stored(table, row, column);
        } catch (const JetReadError&) {
            continue;  // the statement meets the failure when it reaches the row
        }
        SnapshotCell& cell = *stored;
        if (IsLongText(cell) || (cell.kind == SnapshotCell::Kind::Text && !byPlace_.contains(cell.bytes)))
            cells.push_back(&cell);
    }
    return cells;
}

TextFunctionCache::ColumnResults TextFunctionCache::computeAll(const std::vector<SnapshotCell*>& cells,
                                                               unsigned cores) const
{
    // Each thread reads long values through pages of its own and leaves the
    // cells as they are, for this one to keep what they read. A value that
    // fails to read, or that the function refuses, stays as it was: the
    // statement that asks for it meets the failure then.
    ColumnResults computed{std::vector<QByteArray>(cells.size()), std::vector<std::optional<Result>>(cells.size())};
    InParallel(
        cells.size(), cores, [this] { return snapshot_->Pages(); },
        [&](std::size_t i, const std::unique_ptr<JetPages>& pages) {
            try {
                const SnapshotCell& cell = *cells[i];
                QByteArray& read = computed.read[i];
                if (IsLongText(cell))
                    read = std::get<JetUtf8Text>(snapshot_->LongValueOf(*pages, cell)).utf8;
                computed.results[i] = resultOf(
                    IsLongText(cell) ? std::string_view(read.constData(), static_cast<std::size_t>(read.size()))
                                     : std::string_view(cell.bytes, cell.size));
            } catch (...) {
                computed.results[i].reset();
            }
        });
    return computed;
}

void TextFunctionCache::keepComputed(const std::vector<SnapshotCell*>& cells, ColumnResults& computed)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!computed.results[i])
            continue;
        const SnapshotCell& cell =
            IsLongText(*cells[i]) ? snapshot_->Keep(*cells[i], JetUtf8Text{computed.read[i]}) : *cells[i];
        const std::string_view kept(cell.bytes, cell.size);
        if (!byPlace_.contains(kept.data()))
            keepPlaced(kept, byText_.emplace(kept, std::move(*computed.results[i])).first->second);
    }
}
