#pragma once
// The record text as the detail view shows it and the search compares it.

#include <QString>

#include <string>

#include "KelvaroSettings.h"

// Stored content (hexadecimal cipher text) deciphered under the content key
// (code page 936 bytes; the program's own unless given), read in code page
// 936, with every "<br>" (exactly so, case-sensitive) taken out. Empty or
// undecipherable content gives the empty text; never throws.
QString ShownText(const QString& storedContent, const std::string& contentKey = KelvaroSettings::ContentKey);
