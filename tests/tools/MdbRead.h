#pragma once
// Reads a table back through libmdb, keeping the stored bytes of every value so
// that tests can compare them exactly (libmdb's own text conversion turns
// characters outside the BMP into "??" and cannot tell NULL from "").

#include <cstdint>
#include <string>
#include <vector>

namespace testmdb {

struct Cell {
    bool null = true;
    std::string raw;  // fixed-column bytes, text bytes, or the whole long value
};

struct Column {
    std::string name;
    int type = 0;
    int size = 0;
    bool autoNumber = false;
};

struct Index {
    std::string name;
    int type = 0;  // 1: primary key
    int flags = 0;
    std::vector<int> keyColumns;  // 1-based column numbers
    std::uint32_t firstPage = 0;
};

struct Table {
    std::vector<Column> columns;
    std::vector<Index> indexes;
    unsigned definitionRowCount = 0;  // the table definition's row count
    std::uint32_t definitionPage = 0;
    std::vector<std::vector<Cell>> rows;
};

// Throws std::runtime_error when the file or table cannot be read.
Table readTable(const std::string& file, const std::string& name);
std::vector<std::string> userTableNames(const std::string& file);

// Jet 4 text bytes (UTF-16LE, or FF FE compressed) to UTF-16, decoded here on
// purpose rather than by the writer's code.
std::u16string decodeJetText(const std::string& raw);
std::int32_t decodeLong(const std::string& raw);

}  // namespace testmdb
