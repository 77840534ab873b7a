// Throughput of the content cipher: deciphering one stored record text, raw
// blocks through our CipherBlock, and OpenSSL's DES-ECB on the same blocks.
// After the run it prints our block throughput as a share of OpenSSL's.

#include <benchmark/benchmark.h>
#include <openssl/des.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchmarkRun.h"
#include "store/DESCryptInternals.h"
#include "store/Unit_DESCrypt.h"

namespace {

// Each block benchmark covers 4096 blocks of 8 bytes, 32 KiB, per iteration, so their rates
// compare the same amount of work.
constexpr std::size_t kBlocks = 4096;
// Two hex digits per byte and 8 bytes per block: 15680 digits are 7840 bytes, or 980 blocks.
constexpr std::size_t kRecordDigits = 15680;
const std::string kKeyText = "614";

// The seed is fixed and the generator is made anew in each call, so the same arguments give the
// same bytes: the three block benchmarks encipher identical input. A lowest of 1 keeps zero bytes
// out.
std::vector<std::uint8_t> RandomBytes(std::size_t count, unsigned lowest)
{
    std::mt19937 random(20130119);
    std::uniform_int_distribution<unsigned> byte(lowest, 255);
    std::vector<std::uint8_t> bytes(count);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(byte(random));
    return bytes;
}

// Call this after the timing loop, when iterations() holds the count that ran. kIsRate makes the
// library divide the block total by the measured time. RecordingReporter looks the counter up by
// this name, so the two must change together.
void SetBlockCounters(benchmark::State& state, std::size_t blocksPerIteration)
{
    const auto blocks = static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(blocksPerIteration);
    state.SetBytesProcessed(blocks * 8);
    state.counters["blocks_per_second"] = benchmark::Counter(static_cast<double>(blocks), benchmark::Counter::kIsRate);
}

void BM_DecipherHexText(benchmark::State& state)
{
    const std::vector<std::uint8_t> plainBytes = RandomBytes(kRecordDigits / 2, 1);
    const std::string hex = EncipherToHexText(std::string(plainBytes.begin(), plainBytes.end()), kKeyText);
    // A wrong record would time the early exit of the error path instead.
    if (hex.size() != kRecordDigits || DecipherHexText(hex, kKeyText).size() != plainBytes.size()) {
        // Called before the loop, this makes the loop below run no iteration, and RunFailed later
        // keeps the run out of the recorded rates.
        state.SkipWithError("the record text does not decipher whole");
    }
    for (auto _ : state) {
        std::string plain = DecipherHexText(hex, kKeyText);
        benchmark::DoNotOptimize(plain.data());
    }
    SetBlockCounters(state, kRecordDigits / 16);
}
BENCHMARK(BM_DecipherHexText);

void BM_CipherBlock(benchmark::State& state)
{
    // The subkeys are built once, outside the loop, so only the block work is timed. The OpenSSL
    // benchmarks prepare their key before their loops too.
    const auto subkeys = descrypt::BuildSubkeys(descrypt::FoldKeyText(kKeyText), descrypt::Direction::Encipher);
    const std::vector<std::uint8_t> input = RandomBytes(kBlocks * 8, 0);
    std::vector<descrypt::Block> blocks(kBlocks);
    std::memcpy(blocks.data(), input.data(), input.size());
    std::vector<descrypt::Block> output(kBlocks);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kBlocks; ++i)
            output[i] = descrypt::CipherBlock(subkeys, blocks[i]);
        benchmark::ClobberMemory();
    }
    SetBlockCounters(state, kBlocks);
}
BENCHMARK(BM_CipherBlock);

// Hands all 4096 blocks to OpenSSL in a single call, so the cost of the call is spread over them,
// whereas BM_OpenSslDesEcbEncrypt pays it for each block.
void BM_OpenSslEvpDesEcb(benchmark::State& state)
{
    // DES lives in OpenSSL 3's legacy provider; once any provider is loaded by
    // hand the default one has to be loaded by hand too.
    OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER* standard = OSSL_PROVIDER_load(nullptr, "default");
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    const descrypt::Block key = descrypt::FoldKeyText(kKeyText);
    const std::vector<std::uint8_t> input = RandomBytes(kBlocks * 8, 0);
    // One block more than the input, the most that EVP_EncryptUpdate may write for a block cipher.
    std::vector<std::uint8_t> output(input.size() + 8);
    // The order matters: the context is tested for null before it is used, and padding is switched
    // off only after the cipher is set. The input is whole blocks, so no padding is needed.
    if (legacy == nullptr || context == nullptr
        || EVP_EncryptInit_ex(context.get(), EVP_des_ecb(), nullptr, key.data(), nullptr) != 1
        || EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
        state.SkipWithError("OpenSSL DES-ECB is not available");
    } else {
        for (auto _ : state) {
            int written = 0;
            EVP_EncryptUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size()));
            benchmark::ClobberMemory();
        }
        SetBlockCounters(state, kBlocks);
    }
    if (standard != nullptr)
        OSSL_PROVIDER_unload(standard);
    if (legacy != nullptr)
        OSSL_PROVIDER_unload(legacy);
}
BENCHMARK(BM_OpenSslEvpDesEcb);

// The one-block call, like ours; deprecated in OpenSSL 3 but still shipped.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
void BM_OpenSslDesEcbEncrypt(benchmark::State& state)
{
    const descrypt::Block key = descrypt::FoldKeyText(kKeyText);
    DES_cblock keyBlock;
    std::memcpy(keyBlock, key.data(), key.size());
    DES_key_schedule schedule;
    // The unchecked call tests neither parity nor weak keys, so whatever key the folding yields
    // gets a schedule.
    DES_set_key_unchecked(&keyBlock, &schedule);
    const std::vector<std::uint8_t> input = RandomBytes(kBlocks * 8, 0);
    std::vector<DES_cblock> blocks(kBlocks);
    std::memcpy(blocks.data(), input.data(), input.size());
    std::vector<DES_cblock> output(kBlocks);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kBlocks; ++i)
            DES_ecb_encrypt(&blocks[i], &output[i], &schedule, DES_ENCRYPT);
        benchmark::ClobberMemory();
    }
    SetBlockCounters(state, kBlocks);
}
#pragma GCC diagnostic pop
BENCHMARK(BM_OpenSslDesEcbEncrypt);

// Keeps the block rate of every benchmark (the median when repeated) so main
// can compare them afterwards.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    explicit RecordingReporter(OutputOptions options) : ConsoleReporter(options) {}

    // Prints as usual first, then stores the rates. The library reports the repetitions before
    // their aggregates, so with repeats the median is written last and replaces the single runs'
    // values. The key is the bare function name, without suffixes such as the repeat count, which
    // is what main passes to PrintRatio.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto counter = run.counters.find("blocks_per_second");
            const bool usable = run.run_type == Run::RT_Iteration || run.aggregate_name == "median";
            if (usable && !RunFailed(run) && counter != run.counters.end()) {
                rates_[run.run_name.function_name] = counter->second.value;
            }
        }
    }

    // Prints nothing when either benchmark has no recorded rate, for instance when a filter left
    // it out or it failed, or when the divisor is not positive. With 30 million blocks per second
    // for ours and 20 million for theirs it prints 1.50: above 1 ours is faster.
    void PrintRatio(const char* ours, const char* theirs) const
    {
        const auto a = rates_.find(ours);
        const auto b = rates_.find(theirs);
        if (a == rates_.end() || b == rates_.end() || b->second <= 0)
            return;
        std::printf("%s / %s block throughput: %.2f\n", ours, theirs, a->second / b->second);
    }

private:
    std::map<std::string, double> rates_;
};

}  // namespace

// Initialize takes the library's own flags out of argv, so whatever remains is reported and ends
// the run with 1. The ratios come last because the reporter gathers its rates while the benchmarks
// run.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter(isatty(fileno(stdout)) != 0 ? RecordingReporter::OO_ColorTabular
                                                           : RecordingReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatio("BM_CipherBlock", "BM_OpenSslEvpDesEcb");
    reporter.PrintRatio("BM_CipherBlock", "BM_OpenSslDesEcbEncrypt");
    return 0;
}
