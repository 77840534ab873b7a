// A second running copy of the main window, as its own process: reports what
// its start-up showed and how many rows it listed, then closes.

#include "Unit1.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    Application->Title = QStringLiteral("Kelvaro V1.0");
    SetMessageBoxHook(
        [](const QString&, const QString& text) { std::printf("message: %s\n", text.toUtf8().constData()); });
    Application->CreateForm(Form1);
    std::printf("rows: %d\n", Form1->DBGrid1->model()->rowCount());
    Form1->Close();
    std::printf("closed\n");
    return 0;
}
