#pragma once
// Jet 4.0 text values: UTF-16LE, or Jet's "Unicode compression" when the value
// starts with FF FE (one byte per character U+0001..U+00FF, a zero byte toggling
// to and from plain UTF-16LE). Surrogate pairs pass through untouched.

#include <QByteArray>
#include <QString>

#include <cstddef>

QString DecodeJetText(const unsigned char* bytes, std::size_t size);

// The same text as UTF-8, straight from the bytes when they are plain ASCII,
// as stored cipher digits are.
QByteArray DecodeJetTextToUtf8(const unsigned char* bytes, std::size_t size);
