// kelvaro-unihan stops the build on data cut short or of another layout,
// rather than building a search that quietly finds less.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text)
{
    std::ofstream(path) << text;
}

struct GeneratorRun {
    int status;
    std::string output;
};

GeneratorRun RunGenerator(const fs::path& dir)
{
    const std::string command = std::string(KELVARO_UNIHAN) + " '" + (dir / "r.txt").string() + "' '"
                                + (dir / "v.txt").string() + "' '" + (dir / "ts.txt").string() + "' '"
                                + (dir / "st.txt").string() + "' '" + (dir / "out.cpp").string() + "' 2>&1";
    GeneratorRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        run.output += buffer.data();
    run.status = pclose(pipe);
    return run;
}

TEST(CutShortData, StopsTheBuildWithAMessage)
{
    const fs::path dir = fs::temp_directory_path() / ("kelvaro-unihan-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Well-formed, but far too little: 陳 folds to 陈 and 乐 reads le and yue.
    Write(dir / "r.txt", "U+4E50\tkMandarin\tlè yuè\n");
    Write(dir / "v.txt", "U+9673\tkSimplifiedVariant\tU+9648\n");
    Write(dir / "ts.txt", "陳\t陈\n鍾\t钟 锺\n");
    Write(dir / "st.txt", "陈\t陳\n");
    const GeneratorRun run = RunGenerator(dir);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("the data looks cut short or of another layout: only"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(dir / "out.cpp")) << "no table is left for the build to take";
    fs::remove_all(dir);
}

}  // namespace
