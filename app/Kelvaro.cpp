// Program entry: the application object, its title, the main window, the loop.

#include "FirstPaint.h"
#include "Forms.h"
#include "Unit1.h"
#ifdef KELVARO_TEST_HOOKS
#include "TestHooks.h"
#endif

#include <cstdio>

namespace {

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char* argv[])
{
    if (!HasDisplay()) {
        std::fputs("kelvaro: no display found; run it under Xvfb (xvfb-run build/app/kelvaro) "
                   "or with QT_QPA_PLATFORM=vnc\n",
                   stderr);
        return 2;
    }
    TApplication application(argc, argv);
    Application->Title = QStringLiteral("Kelvaro V1.0");
#ifdef KELVARO_TEST_HOOKS
    InstallTestHooks();
#endif
    Application->CreateForm(Form1);
    WatchFirstPaint(Form1);
    return Application->Run();
}
