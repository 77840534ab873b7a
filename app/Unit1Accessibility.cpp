#include "Unit1Accessibility.h"

#include "Unit1.h"
#include "ui/AccessibleControls.h"

namespace {

void Name(QWidget* control, const QString& name, const QString& description = QString())
{
    control->setAccessibleName(name);
    if (!description.isEmpty())
        control->setAccessibleDescription(description);
}

}  // namespace

void MakeAccessible(TForm1& form)
{
    // The two site labels open their pages when clicked; so they are links.
    ExposeAsLink(form.Label3);
    ExposeAsLink(form.Label15);

    // Buttons, labels and tabs speak their own text; these have none.
    Name(form.Image1, QStringLiteral("Kelvaro 横幅"));
    Name(form.TabSheet1, form.TabSheet1->Caption());
    Name(form.TabSheet2, form.TabSheet2->Caption());
    Name(form.GroupBox1, form.TabSheet1->Caption());
    Name(form.GroupBox2, form.TabSheet2->Caption());
    Name(form.searchkeyword, QStringLiteral("搜索关键词"), QStringLiteral("单击清空，输入关键词后按“搜索”"));
    Name(form.DBGrid1, QStringLiteral("标题列表"), QStringLiteral("单击标题显示该条信息"));
    Name(form.Memo_Info, QStringLiteral("信息内容"));
    Name(form.Edit_SoftVer, QStringLiteral("软件版本"));
    Name(form.Memo1, QStringLiteral("说明"));
    Name(form.StatusBar1, QStringLiteral("状态栏"));

    // Tab moves on to the next control, as in the layout's tab order, rather
    // than typing a tab into a memo or stepping through the grid's cells.
    form.Memo_Info->setTabChangesFocus(true);
    form.Memo1->setTabChangesFocus(true);
    form.DBGrid1->setTabKeyNavigation(false);
}
