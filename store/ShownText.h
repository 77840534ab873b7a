#pragma once
// The record text as the detail view shows it and the search compares it.

#include <QString>

// Stored content (hexadecimal cipher text) deciphered under the content key,
// read in code page 936, with every "<br>" (exactly so, case-sensitive) taken
// out. Empty or undecipherable content gives the empty text; never throws.
QString ShownText(const QString& storedContent);
