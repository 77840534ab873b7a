#pragma once
// A kelvaro-mkdb source n times the size of another: the records repeated
// with ids running on, and every copy's texts made distinct by a line of its
// own, so that no cache can serve one record's text for another's.

#include <QString>

// Returns an error text, empty on success.
QString WriteScaledSource(const QString& from, int times, const QString& to);
