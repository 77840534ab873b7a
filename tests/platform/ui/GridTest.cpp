// The data grid on its own, over a 60-row fixture: the current row and the
// query's current record following each other, the cell-click event, and
// input reaching WindowProc as window messages.

#include "UiTestSupport.h"
#include "ado/ADODB.h"
#include "ui/DBGrids.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds for each test the chain from a database copy through connection, query and data source to
// a shown grid, then drives it from either end: by moving the query's record, or by sending mouse,
// key and wheel events. Tests about messages replace the grid's WindowProc, which stands between
// the events and the grid's own handling: calling the former procedure lets the input act, leaving
// it out swallows it. Members are destroyed in reverse order, so the grid goes before the source
// and query it is attached to, and the folder goes last.
class Grid : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list is shared by the whole program, and the last test compares it as a whole, so
        // messages from earlier tests must go.
        ShownMessages().clear();
        const QString copy = folder.path() + QStringLiteral("/grid.mdb");
        // Each test opens its own copy, so the fixture itself stays as it is. A failure here ends
        // the setup and the test body is not run.
        ASSERT_TRUE(QFile::copy(QStringLiteral(KELVARO_GRID_FIXTURE), copy));
        connection.SetConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + copy
                                       + QStringLiteral(";Persist Security Info=False"));
        query.SetConnection(&connection);
        query.SQL().Add(QStringLiteral("Select 编号,标题,内容 from data"));
        source.SetDataSet(&query);
        grid.setGeometry(0, 0, 200, 300);
        grid.SetDataSource(&source);
        // Opened only after the grid is attached, so the columns come from the open itself.
        query.Open();
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    void clickCell(int row, int column, Qt::MouseButton button = Qt::LeftButton)
    {
        // The rectangle is in the viewport's coordinates, which is why the click goes to the
        // viewport and not to the grid. The row must be scrolled into view, or the point falls
        // outside.
        const QRect cell = grid.visualRect(grid.model()->index(row, column));
        QTest::mouseClick(grid.viewport(), button, Qt::NoModifier, cell.center());
    }

    QTemporaryDir folder;
    TADOConnection connection;
    TADOQuery query;
    TDataSource source;
    TDBGrid grid{QStringLiteral("Grid"), nullptr};
};

}  // namespace

TEST_F(Grid, BuildsOneShownColumnPerFieldAtEveryOpen)
{
    ASSERT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(grid.model()->rowCount(), 60);
    EXPECT_EQ(grid.Columns(1).FieldName(), QStringLiteral("标题"));
    // Hiding one column and widening another gives the second open something to discard:
    // afterwards the column is visible and has the default width.
    grid.Columns(0).SetVisible(false);
    grid.Columns(1).SetWidth(300);
    query.Close();
    EXPECT_EQ(grid.ColumnCount(), 0);
    EXPECT_THROW(grid.Columns(0), std::out_of_range);
    query.SQL().Clear();
    query.SQL().Add(QStringLiteral("Select 标题 from data"));
    query.Open();
    ASSERT_EQ(grid.ColumnCount(), 1);
    EXPECT_TRUE(grid.Columns(0).Visible());
    EXPECT_EQ(grid.Columns(0).Width(), TDBGrid::DefaultColumnWidth);
    EXPECT_EQ(grid.CurrentRow(), 0);
}

TEST_F(Grid, CurrentRowAndRecordFollowEachOther)
{
    query.MoveBy(7);
    EXPECT_EQ(grid.CurrentRow(), 7);
    // From row 7 this asks for row 107; the move stops at the last of the 60 rows, index 59.
    query.MoveBy(100);
    EXPECT_EQ(grid.CurrentRow(), 59);
    const QModelIndex last = grid.model()->index(59, 1);
    EXPECT_TRUE(grid.viewport()->rect().intersects(grid.visualRect(last))) << "the current row is scrolled into view";
    // The grid has scrolled, so the row to click is worked out from what is shown: the one below
    // the row at 10 pixels from the top. Records count from 1 and rows from 0, hence the + 1 in
    // the checks.
    clickCell(grid.rowAt(10) + 1, 1);
    EXPECT_EQ(query.RecNo(), grid.CurrentRow() + 1);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(query.RecNo(), grid.CurrentRow() + 1);
}

TEST_F(Grid, CellClickIsALeftReleaseOverADataCellWithItsRowCurrent)
{
    std::vector<std::pair<int, int>> clicks;  // column, record
    // The record number is read inside the handler, which proves that the clicked row was already
    // current when the event came: row 4 gives record 5.
    grid.OnCellClick = [&](TColumn column) { clicks.emplace_back(column.Index(), query.RecNo()); };
    clickCell(4, 1);
    // This click and the two on the headers must add nothing to the list.
    clickCell(5, 2, Qt::RightButton);
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    QTest::mouseClick(grid.verticalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 30));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], std::make_pair(1, 5));
}

TEST_F(Grid, IsReadOnly)
{
    const QString title = grid.model()->index(3, 1).data().toString();
    // Two clicks, F2 and typing are the usual ways to start editing a cell in a Qt view; none may
    // open an editor.
    clickCell(3, 1);
    clickCell(3, 1);
    QTest::keyClick(&grid, Qt::Key_F2);
    QTest::keyClicks(&grid, "x");
    EXPECT_EQ(grid.findChild<QLineEdit*>(), nullptr) << "no editor opens";
    EXPECT_EQ(grid.model()->index(3, 1).data().toString(), title);
    EXPECT_EQ(grid.model()->flags(grid.model()->index(3, 1)) & Qt::ItemIsEditable, Qt::NoItemFlags);
}

TEST_F(Grid, InputArrivesAsWindowMessages)
{
    std::vector<TMessage> seen;
    // Kept before the replacement, so that the new procedure can pass each message on to the
    // grid's own.
    const TWndMethod original = grid.WindowProc;
    grid.WindowProc = [&](TMessage& message) {
        // Moves are passed on but not recorded, so the count of four depends only on the input
        // sent below.
        if (message.Msg != WM_MOUSEMOVE)
            seen.push_back(message);
        original(message);
    };
    TurnWheel(grid.viewport(), -240);
    TurnWheel(grid.viewport(), 120, Qt::Horizontal);
    QTest::keyPress(&grid, Qt::Key_Down);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].Msg, WM_MOUSEWHEEL);
    EXPECT_EQ(seen[0].Msg, 522u);
    EXPECT_EQ(WheelDeltaOf(seen[0]), -240);
    // The low word tells the keys and buttons held during the turn, here none; the turn itself is
    // in the high word.
    EXPECT_EQ(seen[0].WParam & 0xFFFFu, 0u);
    EXPECT_EQ(seen[1].Msg, WM_MOUSEHWHEEL);
    EXPECT_EQ(WheelDeltaOf(seen[1]), -120) << "Windows counts a tilt to the right as positive";
    EXPECT_EQ(seen[2].Msg, WM_KEYDOWN);
    EXPECT_EQ(seen[2].WParam, 0x28u);  // VK_DOWN
    EXPECT_EQ(seen[3].Msg, WM_LBUTTONDOWN);
    // LParam holds x in its low word and y in the next, counted from the grid's corner. The point
    // pressed in the viewport therefore has to be shifted by the frame and headers first.
    const QPoint inGrid = grid.viewport()->mapTo(&grid, QPoint(30, 20));
    EXPECT_EQ(seen[3].LParam & 0xFFFF, inGrid.x());
    EXPECT_EQ((seen[3].LParam >> 16) & 0xFFFF, inGrid.y());
}

TEST_F(Grid, AWheelTurnOverTheFrameOrTheCornerIsAMessageToo)
{
    // With both bars forced on there is a corner between them that no child widget covers.
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    int turns = 0;
    grid.WindowProc = [&](TMessage& message) { turns += message.Msg == WM_MOUSEWHEEL ? 1 : 0; };
    ASSERT_GE(grid.frameWidth(), 1);
    // Each scroll bar sits in a container widget; the container's geometry, unlike the bar's own,
    // is in the grid's coordinates.
    const QRect across = grid.verticalScrollBar()->parentWidget()->geometry();
    const QRect along = grid.horizontalScrollBar()->parentWidget()->geometry();
    const QPointF corner(across.center().x(), along.center().y());
    ASSERT_EQ(grid.childAt(corner.toPoint()), nullptr) << "no part lies in the corner";
    TurnWheelAt(&grid, corner, -120);
    // This point and the next lie on the outermost pixel, which belongs to the frame, as it was
    // checked above to be at least 1 wide.
    TurnWheelAt(&grid, QPointF(0, grid.height() / 2.0), -120);
    TurnWheelAt(&grid, QPointF(grid.width() / 2.0, 0), 120);
    EXPECT_EQ(turns, 3);
}

TEST_F(Grid, ATitleWithALineBreakShowsAllOfItOnItsLine)
{
    // The query keeps both characters of the line break; only what the grid shows drops them.
    EXPECT_EQ(query.ValueAsString(59, 1), QStringLiteral("上\r\n官"));
    EXPECT_EQ(grid.model()->index(59, 1).data().toString(), QStringLiteral("上官"));
}

TEST_F(Grid, AWheelEventThatTurnsNothingIsNoMessage)
{
    // A touchpad gesture as Qt delivers it: its first and last events carry no turn.
    std::vector<TMessage> seen;
    const TWndMethod original = grid.WindowProc;
    grid.WindowProc = [&](TMessage& message) {
        if (message.Msg == WM_MOUSEWHEEL || message.Msg == WM_MOUSEHWHEEL)
            seen.push_back(message);
        original(message);
    };
    const int top = grid.verticalScrollBar()->value();
    // Three phases on two widgets make six events with no turn, and none may be recorded.
    for (const Qt::ScrollPhase phase : {Qt::ScrollBegin, Qt::ScrollEnd, Qt::NoScrollPhase}) {
        TurnWheel(grid.viewport(), 0, Qt::Vertical, phase);
        TurnWheel(grid.horizontalHeader()->viewport(), 0, Qt::Vertical, phase);
    }
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(query.RecNo(), 1);
    EXPECT_EQ(grid.verticalScrollBar()->value(), top) << "nor does Qt's own wheel handling move anything";
    TurnWheel(grid.viewport(), -120, Qt::Vertical, Qt::ScrollUpdate);
    ASSERT_EQ(seen.size(), 1u) << "the turn inside the gesture is one";
    EXPECT_EQ(WheelDeltaOf(seen[0]), -120);
}

TEST_F(Grid, AMessageNotPassedOnIsConsumed)
{
    // Neither the key nor the click gets to the grid's own handling, so it stays on the first row.
    grid.WindowProc = [](TMessage&) {};
    QTest::keyClick(&grid, Qt::Key_Down);
    clickCell(6, 1);
    EXPECT_EQ(query.RecNo(), 1);
    EXPECT_EQ(grid.CurrentRow(), 0);
}

TEST_F(Grid, AnExceptionFromTheWindowProcedureIsShownAndStopsThere)
{
    // Qt does not support exceptions thrown through its event delivery, so this one has to be
    // caught before it gets there. Comparing the whole list also checks that it is shown once.
    grid.WindowProc = [](TMessage&) { throw std::runtime_error("wheel trouble"); };
    TurnWheel(grid.viewport(), 120);
    EXPECT_EQ(ShownMessageTexts(), QStringList{QStringLiteral("wheel trouble")});
}
