#include "ui/Forms.h"

#include "ui/Dialogs.h"
#include "ui/StopSignals.h"
#include "ui/TitleBar.h"

#include <QCloseEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStyleFactory>
#include <QTranslator>

#include <array>
#include <string>

TApplication* Application = nullptr;

QString ExceptionText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

void HandleEvent(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        if (Application)
            Application->ShowException(std::current_exception());
        else
            ShowMessage(ExceptionText(std::current_exception()));
    }
}

// Qt keeps referring to the count and the list it was given, so they live as
// long as the program.
struct TApplication::QtCommandLine {
    int argc = 1;
    std::string name;
    std::array<char*, 2> argv{};
    bool platformChosenHere = false;
};

namespace {

// Where the session offers X11 beside Wayland (XWayland), the window goes
// through X11 unless the user chose a platform: only there can it be centred
// and have the title bar it asks for. Qt tries the list in order, so a broken
// X display still falls back to Wayland.
bool PreferX11BesideWayland()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY")
        || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    return true;
}

// Qt's own texts (the message box's button, the edit boxes' context menus) in
// the user's language, as Qt ships them; English where there is none. The
// window's own texts are Chinese whatever the language.
void LoadQtTranslations(QApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
    // A right-to-left language's translation would mirror the window; its
    // layout is the same for every language.
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

}  // namespace

TApplication::QtCommandLine& TApplication::PrepareQt(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    static QtCommandLine line;
    line.argc = 1;
    line.name = argc > 0 && argv && argv[0] ? argv[0] : "kelvaro";
    line.argv = {line.name.data(), nullptr};
    line.platformChosenHere = PreferX11BesideWayland();
    return line;
}

TApplication::TApplication(int argc, char** argv) : TApplication(PrepareQt(argc, argv)) {}

TApplication::TApplication(QtCommandLine& line) : QApplication(line.argc, line.argv.data())
{
    Application = this;
    // What the program opens (the browser) gets the session as the user has it.
    if (line.platformChosenHere)
        qunsetenv("QT_QPA_PLATFORM");
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    LoadQtTranslations(*this);
    stopSignals_ = std::make_unique<TStopSignals>([this] { stop(); });
}

TApplication::~TApplication()
{
    stopSignals_.reset();
    for (TForm* form : forms_)
        delete form;
    if (Application == this)
        Application = nullptr;
}

void TApplication::adoptForm(TForm* form)
{
    forms_.push_back(form);
    if (!mainForm_)
        mainForm_ = form;
    // X11's window role tells a program's windows apart whatever their
    // captions, for session managers and tools that look for one: the form's
    // name is its role.
    form->setWindowRole(form->objectName());
    if (TTitleBar::Needed())
        TTitleBar::Attach(*form);
    HandleEvent([form] { form->DoCreate(); });
}

int TApplication::Run()
{
    if (!mainForm_)
        return 0;
    int status = 0;
    if (!stopping_) {  // else a stop came while the start-up showed a message
        mainForm_->CentreOnScreen();
        mainForm_->show();
        status = exec();
    }
    // The close sequence runs last, once every handler a stop cut short has
    // returned: none of them finds its connection closed under it.
    if (stopping_ && !mainForm_->Closed())
        mainForm_->close();
    return status;
}

void TApplication::stop()
{
    // Ends every event loop at once, a message box's too.
    stopping_ = true;
    exit(0);
}

void TApplication::ShowException(const std::exception_ptr& error)
{
    ShowMessage(ExceptionText(error));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // The last line of defence: handlers are guarded where they are called,
    // and nothing may unwind through Qt's event loop.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        return true;
    }
}

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
}

void TForm::SetClientSize(int width, int height)
{
    setFixedSize(width, height);
}

void TForm::CentreOnScreen()
{
    const QScreen* target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!target)
        return;
    // The frame counts: move() places the frame's corner. Its size is known
    // once the native window exists.
    create();
    const QRect area = target->geometry();
    const QSize outer = frameGeometry().size();
    move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

void TForm::closeEvent(QCloseEvent* event)
{
    TCloseAction action = TCloseAction::caHide;
    HandleEvent([&] {
        if (OnClose)
            OnClose(this, action);
    });
    closed_ = action != TCloseAction::caNone;
    event->setAccepted(closed_);
}
