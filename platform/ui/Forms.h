#pragma once
// The application object and the form base class. Every event handler runs
// inside HandleEvent, so an exception that escapes a handler is shown in the
// message box and never reaches Qt's event loop.

#include <QApplication>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

using TObject = QObject;

// Runs one event handler; an escaping exception is shown with its own text.
void HandleEvent(const std::function<void()>& handler);
// The text an exception shows: its message, for any exception we know.
QString ExceptionText(const std::exception_ptr& error);

class TForm;
class TStopSignals;

class TApplication : public QApplication {
public:
    // Takes the pixel geometry as given: high-DPI scaling is switched off
    // before Qt starts. Qt sees the program's name alone (argv[0]): its own
    // options (-reverse, -style, -platform, ...) never reach it, as the
    // program reads no command line. Qt's environment variables still apply.
    TApplication(int argc, char** argv);
    ~TApplication() override;

    // Caption of every message box. Deliberately not Qt's display name, which
    // some platforms append to window titles.
    QString Title;

    // Constructs the form, makes the first one the main form and runs its
    // creation event before it is ever shown.
    template <class T>
    void CreateForm(T*& reference)
    {
        reference = new T();
        adoptForm(reference);
    }
    // Shows the main form centred and runs the event loop until it closes.
    // SIGTERM, SIGINT and SIGHUP close it too, even from inside a message
    // box; the program then ends with status 0.
    int Run();

    void ShowException(const std::exception_ptr& error);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    struct QtCommandLine;
    static QtCommandLine& PrepareQt(int argc, char** argv);
    explicit TApplication(QtCommandLine& line);
    void adoptForm(TForm* form);
    void stop();
    TForm* mainForm_ = nullptr;
    std::unique_ptr<TStopSignals> stopSignals_;
    bool stopping_ = false;
    std::vector<TForm*> forms_;  // owned: created by CreateForm
};

extern TApplication* Application;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// A top-level window of fixed client size, with system menu and close button
// only. OnCreate runs once after construction; OnClose on every close.
class TForm : public QWidget {
public:
    explicit TForm(QWidget* parent = nullptr);

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    void SetClientSize(int width, int height);
    // Places the window in the middle of its screen.
    void CentreOnScreen();
    // Asks the window to close, as the title-bar close button does.
    void Close() { close(); }

    std::function<void(TObject* sender)> OnCreate;
    std::function<void(TObject* sender, TCloseAction& action)> OnClose;

    void DoCreate();
    // Whether a close went through.
    bool Closed() const { return closed_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool closed_ = false;
};
