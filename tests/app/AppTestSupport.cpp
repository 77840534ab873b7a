/*
 * Gives each test a private runtime folder and starts the main window in it. A RuntimeFolder has
 * to exist before StartForm runs, because the creation event writes the working copy to wherever
 * XDG_RUNTIME_DIR points; its destructor puts the former value back. EmbeddedDatabase and ReadFile
 * return empty bytes on failure, so comparing the two means something only once one is known not
 * to be empty.
 */
#include "AppTestSupport.h"

#include "KelvaroResources.h"
#include "system/Resources.h"
#include "ui/TitleBar.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>

RuntimeFolder::RuntimeFolder() : previous_(qgetenv("XDG_RUNTIME_DIR"))
{
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path()));
}

RuntimeFolder::~RuntimeFolder()
{
    qputenv("XDG_RUNTIME_DIR", previous_);
}

QByteArray EmbeddedDatabase()
{
    InitKelvaroResources();
    const std::optional<ResourceView> view = FindResourceView(QStringLiteral("_"), QStringLiteral("MDB"));
    if (!view)
        return {};
    return QByteArray(view->data(), static_cast<qsizetype>(view->size()));
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool Exists(const QString& path)
{
    // exists() follows a link, so one whose target is gone counts only through isSymLink().
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

std::unique_ptr<TForm1> StartForm()
{
    auto form = std::make_unique<TForm1>();
    // As the application object does, where windows draw their own bar.
    if (TTitleBar::Needed())
        TTitleBar::Attach(*form);
    form->DoCreate();
    form->CentreOnScreen();
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
}
