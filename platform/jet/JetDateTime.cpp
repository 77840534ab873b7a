#include "jet/JetDateTime.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

QString JetDateTimeText(double days)
{
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc());
    // Anything outside Access's dates is damage, and converting it to an
    // integer would be undefined.
    if (std::isnan(days) || days < -657434.0 || days >= 2958466.0)
        return {};
    // Access counts negative days backwards but their fraction forwards.
    const double whole = std::trunc(days);
    const double fraction = std::fabs(days - whole);
    const auto msecs = static_cast<qint64>(std::llround(whole * 86400000.0 + fraction * 86400000.0));
    return epoch.addMSecs(msecs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
