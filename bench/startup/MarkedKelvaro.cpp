// kelvaro as the start-up benchmark runs it: the program's own window and
// start-up, with the first-paint marker, on the embedded database or on the
// file KELVARO_BENCH_DATABASE names (see ServedDatabase.cpp).

#include "FirstPaint.h"
#include "Unit1.h"
#include "text/ReaderScript.h"
#include "ui/Forms.h"

int main(int argc, char* argv[])
{
    ScriptConverter().Prepare(UserScript());  // as the program does
    TApplication application(argc, argv);
    Application->Title = QStringLiteral("Kelvaro V1.0");
    Application->CreateForm(Form1);
    ReportFirstPaintAndClose(Form1);
    return Application->Run();
}
