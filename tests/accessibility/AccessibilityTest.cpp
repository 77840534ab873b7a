// The main window as assistive technology sees it: every control in the
// accessible tree with a role and a name, and Tab walking the controls in the
// layout's tab order.

#include "Dialogs.h"
#include "Forms.h"
#include "Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

struct Accessible {
    QAccessible::Role role;
    QString name;
};

// Every widget-backed node of the tree, by its widget's object name.
void Walk(QAccessibleInterface* node, std::map<QString, Accessible>& found)
{
    if (!node)
        return;
    if (QObject* object = node->object(); object && !object->objectName().isEmpty())
        found.emplace(object->objectName(), Accessible{node->role(), node->text(QAccessible::Name)});
    for (int child = 0; child < node->childCount(); ++child)
        Walk(node->child(child), found);
}

class MainWindowAccessibility : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SetMessageBoxHook([](const QString&, const QString& text) { shown().push_back(text); });
        Application->CreateForm(Form1);
        Form1->CentreOnScreen();
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }
    static void TearDownTestSuite()
    {
        TCloseAction action = TCloseAction::caFree;
        Form1->FormClose(Form1, action);
    }
    static std::vector<QString>& shown()
    {
        static std::vector<QString> texts;
        return texts;
    }
};

}  // namespace

TEST_F(MainWindowAccessibility, EveryControlHasARoleAndAName)
{
    ASSERT_TRUE(shown().empty()) << shown().front().toStdString();
    std::map<QString, Accessible> tree;
    Walk(QAccessible::queryAccessibleInterface(Form1), tree);
    Form1->PageControl1->SetActivePage(Form1->TabSheet2);
    Walk(QAccessible::queryAccessibleInterface(Form1), tree);
    Form1->PageControl1->SetActivePage(Form1->TabSheet1);

    const struct {
        const char* control;
        QAccessible::Role role;
        QString name;
    } expected[] = {
        {"Form1", QAccessible::Client, QStringLiteral("Kelvaro 1.2.20130119")},
        {"Image1", QAccessible::Graphic, QStringLiteral("Kelvaro 横幅")},
        {"searchkeyword", QAccessible::EditableText, QStringLiteral("搜索关键词")},
        {"Button_Search", QAccessible::Button, QStringLiteral("搜索")},
        {"Button_Refresh", QAccessible::Button, QStringLiteral("刷新")},
        {"Button_Copy", QAccessible::Button, QStringLiteral("复制")},
        {"DBGrid1", QAccessible::Table, QStringLiteral("标题列表")},
        {"Memo_Info", QAccessible::EditableText, QStringLiteral("信息内容")},
        {"GroupBox1", QAccessible::Grouping, QStringLiteral("信息管理")},
        {"GroupBox2", QAccessible::Grouping, QStringLiteral("关于我们")},
        {"Label1", QAccessible::StaticText, QStringLiteral("软件名称：Kelvaro")},
        {"Edit_SoftVer", QAccessible::EditableText, QStringLiteral("软件版本")},
        {"Label3", QAccessible::StaticText, QStringLiteral("官方网站：Tessaly网")},
        {"Memo1", QAccessible::EditableText, QStringLiteral("说明")},
        {"Label15", QAccessible::StaticText, QStringLiteral("Orvane算命网")},
        {"Button_Web", QAccessible::Button, QStringLiteral("在线版本")},
        {"Button_Updata", QAccessible::Button, QStringLiteral("软件升级")},
        {"Button_Close", QAccessible::Button, QStringLiteral("退出")},
        {"StatusBar1", QAccessible::Client, QStringLiteral("状态栏")},
    };
    for (const auto& control : expected) {
        SCOPED_TRACE(control.control);
        const auto node = tree.find(QString::fromLatin1(control.control));
        ASSERT_NE(node, tree.end()) << "not in the accessible tree";
        EXPECT_EQ(node->second.role, control.role);
        EXPECT_EQ(node->second.name, control.name);
    }
}

TEST_F(MainWindowAccessibility, TheStatusLineAndThePagesSpeakTheirText)
{
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(&Form1->StatusBar1->Panel(0));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->role(), QAccessible::StaticText);
    EXPECT_EQ(status->text(QAccessible::Name), Form1->StatusBar1->Panel(0).Text());
    EXPECT_FALSE(status->text(QAccessible::Name).isEmpty());

    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(Form1->PageControl1->TabBar());
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->role(), QAccessible::PageTabList);
    QStringList pages;
    for (int child = 0; child < tabs->childCount(); ++child)
        if (tabs->child(child)->role() == QAccessible::PageTab)
            pages << tabs->child(child)->text(QAccessible::Name);
    EXPECT_EQ(pages, (QStringList{QStringLiteral("信息管理"), QStringLiteral("关于我们")}));
}

TEST_F(MainWindowAccessibility, TabWalksTheControlsInTheLayoutsOrder)
{
    QApplication::setActiveWindow(Form1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Form1->PageControl1->TabBar()->setFocus(Qt::TabFocusReason);
    const QString memoBefore = Form1->Memo_Info->Text();
    const int rowBefore = Form1->DBGrid1->currentIndex().row();

    QStringList visited;
    for (int press = 0; press < 10; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // The About page's controls are not on the shown page, so Tab skips them.
    EXPECT_EQ(visited,
              (QStringList{QStringLiteral("DBGrid1"), QStringLiteral("Button_Copy"), QStringLiteral("Button_Refresh"),
                           QStringLiteral("Button_Search"), QStringLiteral("searchkeyword"),
                           QStringLiteral("Memo_Info"), QStringLiteral("Button_Close"), QStringLiteral("Button_Updata"),
                           QStringLiteral("Button_Web"), QStringLiteral("PageControl1_Tabs")}))
        << visited.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Form1->Memo_Info->Text(), memoBefore) << "Tab typed into the memo";
    EXPECT_EQ(Form1->DBGrid1->currentIndex().row(), rowBefore) << "Tab moved the grid's current row";
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    TApplication application(argc, argv);
    Application->Title = QStringLiteral("Kelvaro V1.0");
    return RUN_ALL_TESTS();
}
