// The record box's text size: Ctrl with the wheel and Ctrl+plus, minus and 0
// change it between its own size and four times it; the wheel alone scrolls.

#include "ui/MemoZoom.h"
#include "ui/StdCtrls.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Sends wheel turns and key presses to a memo in a window with a 13-pixel font, and reads the
// outcome from the memo's font size and scroll position. This helper gives the event to the
// viewport, where a real turn over the text arrives; a delta of 120 is one notch, positive away
// from the user. The fixture sets the font before it enables zooming, so 13 is the memo's own size
// and the bounds are 13 and 52.
void Wheel(TMemo& memo, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(20, 20);
    QWheelEvent event(at, memo.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(memo.viewport(), &event);
}

class MemoZoom : public ::testing::Test {
protected:
    MemoZoom()
    {
        QFont font;
        font.setPixelSize(13);
        // Set on the window and not on the memo, which inherits it; the reset test relies on that
        // to see the memo without a font of its own.
        window.setFont(font);
        memo.setGeometry(0, 0, 200, 100);
        QString lines;
        // A hundred lines in a box 100 pixels high leave plenty to scroll.
        for (int line = 0; line < 100; ++line)
            lines += QStringLiteral("第%1行\n").arg(line);
        memo.SetText(lines);
        EnableTextZoom(memo);
        window.show();
    }
    int pixels() const { return memo.font().pixelSize(); }

    QWidget window;
    // Declared after its parent window, so it is destroyed first and the window does not delete it
    // again.
    TMemo memo{QStringLiteral("Memo_Info"), &window};
};

TEST_F(MemoZoom, CtrlAndTheWheelChangeTheSizeWithinItsBounds)
{
    Wheel(memo, 120, Qt::ControlModifier);
    EXPECT_GT(pixels(), 13);
    // Goes on turning after the limit is reached, so the size must hold at 4 × 13 = 52.
    for (int notch = 0; notch < 20; ++notch)
        Wheel(memo, 120, Qt::ControlModifier);
    EXPECT_EQ(pixels(), 52) << "four times its own at most";
    EXPECT_DOUBLE_EQ(TextZoomOf(memo), 4.0);
    for (int notch = 0; notch < 30; ++notch)
        Wheel(memo, -120, Qt::ControlModifier);
    EXPECT_EQ(pixels(), 13) << "never below its own";
    // A touchpad's small steps add up to a notch.
    for (int step = 0; step < 3; ++step)
        Wheel(memo, 40, Qt::ControlModifier);
    // Three steps of 40 make 120, one whole notch.
    EXPECT_GT(pixels(), 13);
    EXPECT_EQ(memo.verticalScrollBar()->value(), 0) << "zooming does not scroll";
}

TEST_F(MemoZoom, TheWheelAloneScrollsAndLeavesTheSize)
{
    Wheel(memo, -120, Qt::NoModifier);
    EXPECT_GT(memo.verticalScrollBar()->value(), 0);
    EXPECT_EQ(pixels(), 13);
}

TEST_F(MemoZoom, CtrlPlusMinusAndZeroEnlargeShrinkAndReset)
{
    const QString text = memo.Text();
    QTest::keyClick(&memo, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    const int once = pixels();
    EXPECT_GT(once, 13);
    QTest::keyClick(&memo, Qt::Key_Equal, Qt::ControlModifier);  // the plus key without Shift
    EXPECT_GT(pixels(), once);
    QTest::keyClick(&memo, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(pixels(), once);
    // The size is already above 13 here, so the reset has something to undo.
    QTest::keyClick(&memo, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    QTest::keyClick(&memo, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(pixels(), 13);
    EXPECT_FALSE(memo.testAttribute(Qt::WA_SetFont)) << "the window's font again, inherited";
    EXPECT_EQ(memo.Text(), text) << "no key typed into the text";
    EXPECT_EQ(memo.geometry(), QRect(0, 0, 200, 100));
}

}  // namespace
