#pragma once
// A table row's description as its test's name in ctest's list: the words
// run together, each capitalised ("CR LF" -> "CRLF", "id missing" -> "IdMissing").

#include <gtest/gtest.h>

#include <cctype>
#include <string>

template <class Row>
std::string CaseName(const ::testing::TestParamInfo<Row>& info)
{
    std::string name;
    bool wordStart = true;
    for (const char* at = info.param.what; *at != '\0'; ++at) {
        const auto c = static_cast<unsigned char>(*at);
        if (std::isalnum(c) == 0) {
            wordStart = true;
            continue;
        }
        name += static_cast<char>(wordStart ? std::toupper(c) : c);
        wordStart = false;
    }
    return name;
}
