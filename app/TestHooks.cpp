/*
 * Lets a test follow the running window from outside and spoil the database file it reads.
 * InstallTestHooks takes its mode from the environment; with none it changes nothing. Otherwise it
 * diverts message boxes to stdout and starts a StateDump, whose timer polls Form1 and prints
 * through PrintLine, as the box hook does. DamageWorkingCopyForTest works apart from that: it
 * parses a request, alters the file's bytes in place and prints the outcome.
 */
#include "TestHooks.h"

#include "Dialogs.h"
#include "Unit1.h"

#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

enum class DumpMode { Quit, Stay, Interactive };

// The match is exact and case-sensitive; an unset variable or other word gives no mode, and then
// no hook is installed.
std::optional<DumpMode> ModeFromEnvironment()
{
    const QString mode = qEnvironmentVariable("KELVARO_TEST_DUMP");
    if (mode == QLatin1String("quit"))
        return DumpMode::Quit;
    if (mode == QLatin1String("stay"))
        return DumpMode::Stay;
    if (mode == QLatin1String("interactive"))
        return DumpMode::Interactive;
    return std::nullopt;
}

// One line per value: line breaks and backslashes are escaped.
void PrintLine(const QString& key, const QString& value)
{
    QString escaped = value;
    // Backslashes are doubled first. Done last, this would also double the ones added for line
    // breaks, and a break could not be told from a typed backslash and "n".
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"));
    std::fputs((key + QLatin1String(": ") + escaped + QLatin1Char('\n')).toUtf8().constData(), stdout);
    // Into a pipe stdout is block-buffered, so without the flush a waiting test would not see the
    // line in time.
    std::fflush(stdout);
}

void ShowRealBox(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // Gives the box its final size before it is centred from width() and height().
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // On a 1920x1080 screen at 0,0 a 300x120 box goes to 810,480. The screen's own origin is
        // added because it need not be 0,0.
        box.move(area.x() + (area.width() - box.width()) / 2, area.y() + (area.height() - box.height()) / 2);
    }
    box.exec();
}

// Prints what changed since the last look; once the window is up, says so.
class StateDump : public QObject {
public:
    // The application object must exist already: it becomes the parent and deletes this object.
    explicit StateDump(DumpMode mode) : QObject(qApp), mode_(mode)
    {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { look(); });
        // Polling every 20 ms: a value that changes and changes back between two looks goes
        // unprinted.
        timer->start(20);
    }

private:
    void look()
    {
        if (!Form1 || !Form1->isVisible())
            return;
        printIfChanged(0, QStringLiteral("caption"), Form1->Caption());
        printIfChanged(1, QStringLiteral("status"), Form1->StatusBar1->Panel(0).Text());
        printIfChanged(2, QStringLiteral("rows"), QString::number(Form1->DBGrid1->model()->rowCount()));
        printIfChanged(3, QStringLiteral("memo"), Form1->Memo_Info->Text());
        // The four values come before this test, so a reader that has seen "started" already holds
        // the first state.
        if (started_)
            return;
        started_ = true;
        PrintLine(QStringLiteral("window"), QStringLiteral("%1x%2").arg(Form1->width()).arg(Form1->height()));
        printPlaces();
        std::fputs("started\n", stdout);
        std::fflush(stdout);
        if (mode_ == DumpMode::Quit)
            Form1->Close();
    }

    // Where a test's real input should go, in window coordinates.
    static void printPlaces()
    {
        // The area comes in the widget's own coordinates; only its corner is mapped to the window,
        // the size stays.
        const auto place = [](const QString& name, const QWidget* widget, QRect area) {
            area.moveTopLeft(widget->mapTo(Form1, area.topLeft()));
            PrintLine(QStringLiteral("place"), QStringLiteral("%1 %2 %3 %4 %5")
                                                   .arg(name)
                                                   .arg(area.x())
                                                   .arg(area.y())
                                                   .arg(area.width())
                                                   .arg(area.height()));
        };
        for (QWidget* control :
             std::initializer_list<QWidget*>{Form1->searchkeyword, Form1->Button_Search, Form1->Button_Copy,
                                             Form1->Button_Close, Form1->DBGrid1, Form1->Memo_Info})
            place(control->objectName(), control, control->rect());
        // An empty list has no row 0. The cell's rectangle is relative to the viewport, and is cut
        // to the visible part so that a click at its centre hits the list.
        if (Form1->DBGrid1->model()->rowCount() > 0)
            place(QStringLiteral("DBGrid1.row0"), Form1->DBGrid1->viewport(),
                  Form1->DBGrid1->visualRect(Form1->DBGrid1->model()->index(0, 1))
                      & Form1->DBGrid1->viewport()->rect());
        QTabBar* tabs = Form1->PageControl1->TabBar();
        for (int tab = 0; tab < tabs->count(); ++tab)
            place(QStringLiteral("tab%1").arg(tab), tabs, tabs->tabRect(tab));
    }

    void printIfChanged(std::size_t slot, const QString& key, const QString& value)
    {
        // An empty slot differs from an empty string, so the first look prints even an empty
        // value. The slot must be 0 to 3.
        if (shown_[slot] && *shown_[slot] == value)
            return;
        shown_[slot] = value;
        PrintLine(key, value);
    }

    DumpMode mode_;
    bool started_ = false;
    std::optional<QString> shown_[4];
};

struct Damage {
    QString how;
    long long offset = 0;
    std::optional<long long> length;  // to the end when empty
};

// Gives nothing for a malformed request. "zero 4096 512" yields offset 4096 and length 512; "flip
// 100 end" leaves the length empty.
std::optional<Damage> ParseDamage(const QString& text)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return std::nullopt;
    bool ok = true;
    // A lone word gets offset -1, which the next test rejects together with numbers that do not
    // parse.
    Damage damage{words[0], words.size() > 1 ? words[1].toLongLong(&ok) : -1, std::nullopt};
    if (!ok || damage.offset < 0)
        return std::nullopt;
    if (damage.how == QLatin1String("truncate"))
        return words.size() == 2 ? std::optional(damage) : std::nullopt;
    if ((damage.how != QLatin1String("zero") && damage.how != QLatin1String("flip")) || words.size() != 3)
        return std::nullopt;
    if (words[2] != QLatin1String("end")) {
        damage.length = words[2].toLongLong(&ok);
        if (!ok || *damage.length < 0)
            return std::nullopt;
    }
    return damage;
}

bool Apply(const Damage& damage, int fd)
{
    if (damage.how == QLatin1String("truncate"))
        return ::ftruncate(fd, damage.offset) == 0;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    // An offset past the end fails here, which also keeps the byte count below from going
    // negative.
    if (size < 0 || damage.offset > size)
        return false;
    // The range is cut at the end of the file: size 1000, offset 900, length 200 gives end 1000,
    // so 100 bytes change.
    const long long end = damage.length ? std::min<long long>(size, damage.offset + *damage.length) : size;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(end - damage.offset));
    if (::pread(fd, bytes.data(), bytes.size(), damage.offset) != static_cast<ssize_t>(bytes.size()))
        return false;
    for (unsigned char& byte : bytes)
        byte = damage.how == QLatin1String("zero") ? 0 : static_cast<unsigned char>(~byte);
    return ::pwrite(fd, bytes.data(), bytes.size(), damage.offset) == static_cast<ssize_t>(bytes.size());
}

}  // namespace

void InstallTestHooks()
{
    const std::optional<DumpMode> mode = ModeFromEnvironment();
    if (!mode)
        return;
    // The flag is captured by value because the hook outlives this function's local mode.
    SetMessageBoxHook([interactive = *mode == DumpMode::Interactive](const QString& caption, const QString& text) {
        PrintLine(QStringLiteral("message"), text);
        if (interactive)
            ShowRealBox(caption, text);
    });
    new StateDump(*mode);
}

void DamageWorkingCopyForTest(const QString& path)
{
    const QString request = qEnvironmentVariable("KELVARO_TEST_DAMAGE");
    if (request.isEmpty())
        return;
    const std::optional<Damage> damage = ParseDamage(request);
    // A request that does not parse leaves fd at -1, so Apply never dereferences an empty damage.
    // A symbolic link at the path makes the open fail.
    const int fd = damage ? ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC) : -1;
    const bool done = fd >= 0 && Apply(*damage, fd);
    if (fd >= 0)
        ::close(fd);
    // The request is appended to "failed " only, as + binds tighter than the conditional.
    PrintLine(QStringLiteral("damage"), done ? QStringLiteral("done") : QStringLiteral("failed ") + request);
}
