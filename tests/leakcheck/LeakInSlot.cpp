// Leaks 4 KiB in a slot that Qt's event loop calls, as a fault in an event
// handler would: the check that LeakSanitizer, under the tests' suppressions,
// still reports such a leak. Built for that check only.

#include <QCoreApplication>
#include <QTimer>

#include <cstring>

namespace {

constexpr std::size_t kLeakSize = 4096;
// The block's one reference, dropped at once: nothing reaches it afterwards.
char* volatile gLeaked = nullptr;

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTimer::singleShot(0, &application, [] {
        gLeaked = new char[kLeakSize];
        std::memset(gLeaked, 0x5A, kLeakSize);
        gLeaked = nullptr;
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}
