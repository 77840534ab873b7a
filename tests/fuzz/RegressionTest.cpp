// Every input that once broke a fuzz target, run again through the same body.
// The inputs live in regressions/<folder>/, the folder naming the target and
// the outcome expected once the fault is mended; a new failing input goes there.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <QString>

#include "CipherFuzzBody.h"
#include "JetOpenFuzzBody.h"
#include "SearchFuzzBody.h"
#include "system/CodePage.h"

namespace {

namespace fs = std::filesystem;

using Body = std::function<std::string(const std::uint8_t*, std::size_t)>;

const std::map<std::string, Body>& Bodies()
{
    static const std::map<std::string, Body> bodies = {
        {"cipher", fuzzbody::CheckCipherInput},
        {"jet/refused", fuzzbody::CheckJetInputIsRefused},
        {"jet/opens", fuzzbody::CheckJetInputOpens},
        {"search", fuzzbody::CheckSearchInput},
    };
    return bodies;
}

struct Input {
    std::string target;
    fs::path path;
};

void PrintTo(const Input& input, std::ostream* out)
{
    *out << input.path.string();
}

std::vector<Input> ListInputs()
{
    std::vector<Input> inputs;
    for (const auto& [target, body] : Bodies()) {
        const fs::path folder = fs::path(KELVARO_FUZZ_REGRESSIONS) / target;
        if (!fs::is_directory(folder))
            continue;
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files)
            inputs.push_back({target, file});
    }
    return inputs;
}

std::string TestName(const testing::TestParamInfo<Input>& info)
{
    std::string name = info.param.target + "_" + info.param.path.stem().string().substr(0, 40);
    for (char& c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0)
            c = '_';
    }
    return name;
}

class FuzzRegression : public testing::TestWithParam<Input> {};

TEST_P(FuzzRegression, HoldsEveryInvariant)
{
    std::ifstream file(GetParam().path, std::ios::binary);
    ASSERT_TRUE(file) << GetParam().path;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Bodies().at(GetParam().target)(bytes.data(), bytes.size()), "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzRegression, testing::ValuesIn(ListInputs()), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzRegression);

// Made here rather than kept as a file: megabytes of text once overflowed the
// stack in the code page conversions (one recursion per 4 KB of output).
TEST(FuzzRegressionLarge, TextsOfMegabytesConvertBothWays)
{
    std::string ansi;
    for (int i = 0; i < (1 << 20); ++i)
        ansi += "\xD5\xC5\xD0\xD5<br>";  // 张姓<br>
    const QString text = TextFromAnsi(ansi);
    EXPECT_EQ(text.size(), 6 << 20);
    EXPECT_EQ(AnsiFromText(text), ansi);
}

}  // namespace
