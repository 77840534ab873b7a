// Qt's own texts in the user's language, as a screen reader reads them: the
// message box's button and the right-click menus of the keyword box and the
// text box, under a Chinese and under the C locale. The window's own texts
// are the same Chinese in both, and a right-to-left language leaves the
// layout as it is. No locale need be generated for this: Qt takes the
// language from the environment itself.

#include "DesktopTestMain.h"
#include "FocusWatch.h"
#include "Folders.h"
#include "ProgramRun.h"
#include "RealInput.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct Language {
    const char* name;
    const char* lang;  // LANG, with nothing else of the locale set
    QString ok;
    QStringList menuHolds;  // items' texts without mnemonic and shortcut
};

void PrintTo(const Language& language, std::ostream* out)
{
    *out << language.name;
}

// "复制(&C)\tCtrl+C" and "&Copy\tCtrl+C" as they read: "复制", "Copy".
QString ItemText(const QString& name)
{
    QString text = name.section(QLatin1Char('\t'), 0, 0);
    text.remove(QRegularExpression(QStringLiteral("\\(&?[A-Z]\\)$")));
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

class QtTexts : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override
    {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            program.env().remove(QString::fromLatin1(name));
        program.setEnv(QStringLiteral("LANG"), QString::fromLatin1(GetParam().lang));
        program.start();
        ASSERT_TRUE(program.waitForWindow(120s)) << program.finish(1s).describe();
    }
    void TearDown() override
    {
        const RunOutcome run = program.quit();
        EXPECT_TRUE(run.finished && run.exitCode == 0) << run.describe();
    }

    // The texts of the menu a right click on the text control opens, read
    // from its focused item's menu as a screen reader hears them; Escape
    // closes it.
    QStringList contextMenuOf(const QString& name)
    {
        const AccessibleNode control = program.control(QStringLiteral("text"), name);
        if (!control)
            return {QStringLiteral("no control ") + name};
        Click(TestDesktop(), control.extents().center(), 3);
        AccessibleNode item;
        // Down, once the menu is open, focuses its first item.
        for (int press = 0; press < 10 && !item; ++press) {
            PressKey(TestDesktop(), QStringLiteral("Down"));
            item =
                focus.waitFor([](const AccessibleNode& node) { return node.role() == QLatin1String("menu item"); }, 3s);
        }
        QStringList texts;
        for (const AccessibleNode& each : item.parent().children())
            texts << ItemText(each.name());
        PressKey(TestDesktop(), QStringLiteral("Escape"));
        return texts;
    }

    FocusWatch focus;
    ScratchFolder scratch;
    ProgramRun program{TestDesktop(), scratch.runtime()};
};

TEST_P(QtTexts, AreInTheUsersLanguageWhileTheWindowsOwnStayChinese)
{
    EXPECT_EQ(program.window().name(), kCaption);
    for (const char* button : {"搜索", "刷新", "复制", "退出"})
        EXPECT_TRUE(program.control(QStringLiteral("push button"), QString::fromUtf8(button))) << button;

    ASSERT_TRUE(program.control(QStringLiteral("push button"), QStringLiteral("复制")).act(QStringLiteral("Press")));
    const AccessibleNode box = program.waitForMessageBox(30s);
    ASSERT_TRUE(box) << "no message box showed";
    EXPECT_EQ(box.name(), kMessageCaption);
    EXPECT_EQ(box.description(), QStringLiteral("请选择一条信息再复制！"));
    const AccessibleNode button =
        FindBelow(box, [](const AccessibleNode& node) { return node.role() == QLatin1String("push button"); });
    EXPECT_EQ(ItemText(button.name()).toStdString(), GetParam().ok.toStdString());
    ASSERT_TRUE(ProgramRun::answer(box));
    ASSERT_TRUE(WaitUntil([&] { return !box.is(QStringLiteral("showing")); }, 30s));

    // With text in it, a text box's menu has items to focus.
    ASSERT_TRUE(program.control(QStringLiteral("text"), QStringLiteral("信息内容")).setText(QStringLiteral("陈")));
    for (const QString& name : {QStringLiteral("搜索关键词"), QStringLiteral("信息内容")}) {
        SCOPED_TRACE(name.toStdString());
        const QStringList items = contextMenuOf(name);
        for (const QString& expected : GetParam().menuHolds)
            EXPECT_TRUE(items.contains(expected))
                << expected.toStdString() << " not in: " << items.join('|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, QtTexts,
    ::testing::Values(
        Language{"Chinese", "zh_CN.UTF-8", QStringLiteral("确定"), {QStringLiteral("复制"), QStringLiteral("全选")}},
        Language{"C", "C", QStringLiteral("OK"), {QStringLiteral("Copy"), QStringLiteral("Select All")}}),
    [](const ::testing::TestParamInfo<Language>& each) { return std::string(each.param.name); });

}  // namespace

namespace {

// A right-to-left language's translation would mirror the window; its layout
// is the design's in every language.
TEST(RightToLeftLanguage, LeavesTheLayoutAsItIs)
{
    ScratchFolder scratch;
    ProgramRun program{TestDesktop(), scratch.runtime()};
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        program.env().remove(QString::fromLatin1(name));
    program.setEnv(QStringLiteral("LANG"), QStringLiteral("he_IL.UTF-8"));
    program.start();
    ASSERT_TRUE(program.waitForWindow(120s)) << program.finish(1s).describe();
    const QRect window = program.window().extents();
    const QRect first = program.control(QStringLiteral("page tab"), QStringLiteral("信息管理")).extents();
    const QRect second = program.control(QStringLiteral("page tab"), QStringLiteral("关于我们")).extents();
    EXPECT_LT(first.left() - window.left(), 10) << "the first page's tab is not at the left";
    EXPECT_LT(first.left(), second.left());
    const RunOutcome run = program.quit();
    EXPECT_TRUE(run.finished && run.exitCode == 0) << run.describe();
}

}  // namespace
