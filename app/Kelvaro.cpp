// Program entry: the application object, its title, the main window, the loop.

#include "Unit1.h"
#include "text/ReaderScript.h"
#include "ui/DisplayCheck.h"
#include "ui/Forms.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    if (!DisplayReachable()) {
        // Qt's own VNC platform would listen on every interface, unguarded; the
        // launcher serves a private X server to this machine only.
        std::fprintf(stderr,
                     "kelvaro: no display found. To use it from a VNC viewer on this machine, run\n"
                     "  kelvaro-vnc %s        (from the source tree: sh packaging/kelvaro-vnc %s)\n"
                     "and connect the viewer to localhost:5900 (127.0.0.1 only; from elsewhere through\n"
                     "ssh -L 5900:localhost:5900). It needs the packages xvfb and x11vnc.\n",
                     argv[0], argv[0]);
        return 2;
    }
    // OpenCC's conversion for a reader of traditional characters loads beside
    // Qt's start-up; the window's converter finds it loaded.
    ScriptConverter().Prepare(UserScript());
    TApplication application(argc, argv);
    Application->Title = QStringLiteral("Kelvaro V1.0");
    // Task bars find the name and icon by the installed kelvaro.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("kelvaro"));
    Application->CreateForm(Form1);
    return Application->Run();
}
