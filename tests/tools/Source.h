#pragma once
// The fixture source as the tests expect it back: ids, titles and record texts,
// and the stored (enciphered) form of each text.

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace testsource {

struct Expected {
    int id = 0;
    QString title;
    std::optional<QString> text;        // the plain text
    std::optional<std::string> stored;  // the hex digits of 内容
};

std::vector<Expected> expectedRecords(const std::string& jsonlPath, const std::string& key);

}  // namespace testsource
