// The memo's copy puts on the clipboard exactly the text the box holds, line
// breaks as plain "\n" however they were typed.

#include "UiTestSupport.h"
#include "ui/Clipbrd.h"
#include "ui/StdCtrls.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(MemoCopy, PutsTheBoxTextOnTheClipboard)
{
    QString copied;
    SetClipboard({[&](const QString& text) { copied = text; }, [&] { return copied; }});
    TMemo memo(QStringLiteral("Memo"), nullptr);
    memo.show();
    memo.setFocus();
    memo.SetText(QStringLiteral("赵姓\n第1条"));
    memo.moveCursor(QTextCursor::End);
    QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);  // a line break within the paragraph
    QTest::keyClicks(&memo, "x");
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, "y");
    ASSERT_EQ(memo.Text(), QStringLiteral("赵姓\n第1条\nx\ny"));
    memo.SelectAll();
    memo.CopyToClipboard();
    SetClipboard({});
    EXPECT_EQ(copied, memo.Text());
    EXPECT_FALSE(copied.contains(QChar::LineSeparator));
}

}  // namespace
