#pragma once
// A Kelvaro database from source records: table `data` with 编号 (AutoNumber,
// primary key), 标题 and 内容, the record text stored as the hexadecimal cipher
// text of its code page 936 bytes.

#include <string>
#include <vector>

#include "JetWriter.h"
#include "RecordSource.h"

namespace mkdb {

jet::TableSpec kelvaroTable();

// Converts and enciphers a record text (a stored one is kept as it is); throws
// SourceError naming the record when a text cannot be stored.
jet::Row kelvaroRow(const SourceRecord& record, const std::string& keyText);
std::vector<jet::Row> kelvaroRows(const std::vector<SourceRecord>& records, const std::string& keyText);

// The whole database file, in memory.
jet::Bytes buildKelvaroDatabase(const std::vector<SourceRecord>& records, const std::string& keyText);
// The database of the records the reader hands out, written to the file open on fd.
void writeKelvaroDatabase(RecordReader& records, const std::string& keyText, int fd);

}  // namespace mkdb
