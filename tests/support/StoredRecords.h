#pragma once
// The embedded database's records as a user sees them, worked out here on our
// own: title and text deciphered under the content key, "<br>" taken out.

#include <QString>

#include <vector>

struct ShownRecord {
    QString id;      // 编号, as stored
    QString title;   // 标题
    QString cipher;  // 内容, as stored: the enciphered hex digits
    QString text;    // 内容 as the program shows it
};

// In list order ("Select 编号,标题,内容 from data"); read once.
const std::vector<ShownRecord>& StoredRecords();

// How many records a search for keyword finds: the keyword without "姓",
// "*" and " ", contained in the title or the shown text. Literally: for a
// keyword that is no pinyin and holds no character the search folds.
int ExpectedHits(const std::vector<ShownRecord>& records, const QString& keyword);
