#pragma once
// The titles of the stand-in: read from the data file by kind, then put into
// record order.

#include <QString>
#include <QStringList>

struct TitleSections {
    QStringList single;
    QStringList twice;  // single-character titles that occur a second time
    QStringList compound;
    QStringList longer;
    QStringList spaced;      // parts joined by U+3000
    QStringList lineBroken;  // parts joined by CR LF
};

// Parses the data file; throws std::runtime_error on text outside a known section.
TitleSections ParseTitleSections(const QString& dataFile);

// Every title of the record set in record order: all sections once, the [twice]
// titles again, shuffled with a fixed seed, and "姓" moved to its fixed record.
// Throws std::runtime_error when the sections do not fill the record set.
QStringList ArrangeTitles(const TitleSections& sections);
