#pragma once
// Jet DateTime values: days since 1899-12-30 as a double, the fraction the time of day.

#include <QString>

// "yyyy-MM-dd HH:mm:ss", to the nearest millisecond, or "" outside the dates
// Access keeps (100-01-01 to 9999-12-31), NaN included.
QString JetDateTimeText(double days);
