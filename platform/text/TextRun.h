#pragma once
// A stretch of a text, in UTF-16 code units from its start.

#include <QtGlobal>

struct TextRun {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};
