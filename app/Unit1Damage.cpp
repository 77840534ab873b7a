// Damage in the working copy: every record checked on another core once the
// list has painted, and what cannot be read said in the window's language,
// each place once.
#include "Unit1.h"

#include "ui/Dialogs.h"
#include "ui/FirstPaint.h"

void TForm1::checkEveryRecordAside()
{
    AfterFirstPaint(*DBGrid1->viewport(), [this] {
        ADOConnection1->CheckEveryRowAside([this](const TADOConnection::RowCheck& check) {
            QStringList places;
            for (const TADOConnection::RowDamage& damage : check.damage)
                places << damage.Place();
            const auto say = [this, places] { showDamage(places); };
            if (!places.isEmpty())
                QMetaObject::invokeMethod(this, say, Qt::QueuedConnection);
        });
    });
}

void TForm1::showDamage(const QStringList& found, DamageNotice notice)
{
    QStringList unsaid;
    for (const QString& place : found)
        if (!DamageSaid.contains(place))
            unsaid << place;
    DamageSaid.unite(QSet<QString>(found.begin(), found.end()));
    const QStringList& shown = notice == DamageNotice::EvenIfSaid ? found : unsaid;
    if (shown.isEmpty())
        return;
    // The first few places are enough to find the damage; the rest read on.
    constexpr qsizetype kShown = 3;
    QString detail = shown.mid(0, kShown).join(QLatin1Char('\n'));
    if (shown.size() > kShown)
        detail += QStringLiteral("\n……共%1处").arg(shown.size());
    ShowMessage(QStringLiteral("数据库已损坏，有信息无法读取，其余信息照常显示。\n") + detail);
}
