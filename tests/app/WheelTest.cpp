// The list's wheel: one record per wheel message, whatever the delta, and
// every other input handled as by a grid whose window procedure was never
// replaced.

#include "AppTestSupport.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include <ostream>

namespace {

// The name becomes the last part of the test's name, so it must be unique and hold only letters,
// digits and underscores. Qt gives a wheel delta in eighths of a degree, 120 for one usual notch,
// and moved is the change expected in the record number.
struct WheelCase {
    const char* name;
    int delta;
    int moved;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WheelCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WheelCase& wheel, std::ostream* out)
{
    *out << "delta " << wheel.delta << " moves " << wheel.moved;
}

class Wheel : public AppTest, public ::testing::WithParamInterface<WheelCase> {};

// Record numbers count from 1, so the count is also the number of the last record. Grid rows count
// from 0, which is why the last row is this value less one.
int LastRow(const TForm1& form)
{
    return form.ADOQuery1->RecordCount();
}

}  // namespace

TEST_P(Wheel, MovesExactlyOneRecord)
{
    auto form = StartForm();
    // With five records, a wrong move of two from record 3 would land on 5 and not be cut short at
    // the end, so it can be told from the right move to 4.
    ASSERT_GE(LastRow(*form), 5);
    form->ADOQuery1->SetRecNo(3);
    // Read after SetRecNo, so that scrolling done to reach record 3 does not count as the wheel's.
    const int top = form->DBGrid1->verticalScrollBar()->value();
    TurnWheel(form->DBGrid1->viewport(), GetParam().delta);
    // For delta -240 the expected record is 3 + 1 = 4, and the grid row below it is 2 + 1 = 3.
    EXPECT_EQ(form->ADOQuery1->RecNo(), 3 + GetParam().moved);
    EXPECT_EQ(form->DBGrid1->CurrentRow(), 2 + GetParam().moved);
    EXPECT_EQ(form->DBGrid1->verticalScrollBar()->value(), top) << "the grid's own wheel scrolling never runs";
    EXPECT_TRUE(messageTexts().isEmpty());
}

// One notch, two notches and a quarter of a notch toward the user all expect 1: the sign picks the
// direction and the size plays no part.
INSTANTIATE_TEST_SUITE_P(Deltas, Wheel,
                         ::testing::Values(WheelCase{"OneNotchAway", 120, -1}, WheelCase{"OneNotchToward", -120, 1},
                                           WheelCase{"TwoNotchesToward", -240, 1},
                                           WheelCase{"PartOfANotchToward", -30, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

using WheelAtEnds = AppTest;

TEST_F(WheelAtEnds, AMessageWithDeltaZeroMovesOneRecordBack)
{
    auto form = StartForm();
    form->ADOQuery1->SetRecNo(3);
    // Handed straight to WindowProc, because a Qt wheel event that turns nothing is not passed on
    // as a wheel message. Zero falls on the side of the positive deltas, so record 3 gives way to
    // 2.
    TMessage message;
    message.Msg = WM_MOUSEWHEEL;
    form->DBGrid1->WindowProc(message);
    EXPECT_EQ(form->ADOQuery1->RecNo(), 2);
}

TEST_F(WheelAtEnds, ATouchpadGestureMovesByItsTurnsAlone)
{
    // Qt opens and closes a touchpad gesture with events that turn nothing:
    // they are no wheel messages.
    auto form = StartForm();
    form->ADOQuery1->SetRecNo(3);
    TurnWheel(form->DBGrid1->viewport(), 0, Qt::Vertical, Qt::ScrollBegin);
    TurnWheel(form->DBGrid1->viewport(), 0, Qt::Vertical, Qt::ScrollEnd);
    EXPECT_EQ(form->ADOQuery1->RecNo(), 3);
    // Two updates of -15 move one record each, from 3 to 5. If the opening and closing events
    // counted as delta zero, each would step one back and the gesture would end on 3 again.
    TurnWheel(form->DBGrid1->viewport(), 0, Qt::Vertical, Qt::ScrollBegin);
    TurnWheel(form->DBGrid1->viewport(), -15, Qt::Vertical, Qt::ScrollUpdate);
    TurnWheel(form->DBGrid1->viewport(), -15, Qt::Vertical, Qt::ScrollUpdate);
    TurnWheel(form->DBGrid1->viewport(), 0, Qt::Vertical, Qt::ScrollEnd);
    EXPECT_EQ(form->ADOQuery1->RecNo(), 5);
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(WheelAtEnds, StaysOnTheFirstAndTheLastRecord)
{
    auto form = StartForm();
    // The form opens on record 1, so a turn away from the user has nowhere to go.
    TurnWheel(form->DBGrid1->viewport(), 120);
    EXPECT_EQ(form->ADOQuery1->RecNo(), 1);
    form->ADOQuery1->SetRecNo(LastRow(*form));
    TurnWheel(form->DBGrid1->viewport(), -120);
    EXPECT_EQ(form->ADOQuery1->RecNo(), LastRow(*form));
    EXPECT_EQ(form->DBGrid1->CurrentRow(), LastRow(*form) - 1);
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(WheelAtEnds, OverTheTitleRowAndTheScrollBarMovesToo)
{
    auto form = StartForm();
    // The title row and the scroll bar are widgets of their own that receive wheel events apart
    // from the list's viewport, and a scroll bar would by itself scroll on them. Both turns have
    // to reach the record: 1 to 2, then 2 to 3.
    TurnWheel(form->DBGrid1->horizontalHeader()->viewport(), -120);
    EXPECT_EQ(form->ADOQuery1->RecNo(), 2);
    TurnWheel(form->DBGrid1->horizontalScrollBar(), -120);
    EXPECT_EQ(form->ADOQuery1->RecNo(), 3);
}

TEST_F(WheelAtEnds, OverTheCornerBetweenTheScrollBarsAndOverTheFrameMovesToo)
{
    auto form = StartForm();
    TDBGrid* grid = form->DBGrid1;
    // The corner exists only while both scroll bars show; otherwise the point worked out below
    // would lie over something else.
    ASSERT_TRUE(grid->verticalScrollBar()->isVisible() && grid->horizontalScrollBar()->isVisible());
    // Qt keeps each bar in a container widget, and it is the container's geometry that is in the
    // grid's coordinates. The column of the vertical bar and the line of the horizontal one cross
    // in the corner.
    const QPointF corner(grid->verticalScrollBar()->parentWidget()->geometry().center().x(),
                         grid->horizontalScrollBar()->parentWidget()->geometry().center().y());
    TurnWheelAt(grid, corner, -120);
    EXPECT_EQ(form->ADOQuery1->RecNo(), 2);
    // The first and the last pixel column of the grid belong to its frame. The last turn goes the
    // other way, so the record runs 2, 3 and back to 2.
    TurnWheelAt(grid, QPointF(0, grid->height() / 2.0), -120);
    EXPECT_EQ(form->ADOQuery1->RecNo(), 3);
    TurnWheelAt(grid, QPointF(grid->width() - 1, grid->height() / 2.0), 120);
    EXPECT_EQ(form->ADOQuery1->RecNo(), 2);
}

TEST_F(WheelAtEnds, OnAClosedQueryShowsTheDataSetErrorAndMovesNothing)
{
    auto form = StartForm();
    form->ADOQuery1->Close();
    // The expected text is taken from the data set by making the same kind of move directly, so
    // the test does not depend on its wording.
    QString closedError;
    try {
        form->ADOQuery1->MoveBy(1);
    } catch (const EDatabaseError& e) {
        closedError = e.Message();
    }
    // If MoveBy had not thrown, the comparison below would have nothing to compare with.
    ASSERT_FALSE(closedError.isEmpty());
    TurnWheel(form->DBGrid1->viewport(), -120);
    // Must stop the test on failure, since front() of an empty container is undefined.
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages().front().text, closedError);
    EXPECT_EQ(ShownMessages().front().caption, QStringLiteral("Kelvaro V1.0"));
    EXPECT_EQ(form->DBGrid1->CurrentRow(), -1);
}

TEST_F(WheelAtEnds, ARefreshPutsTheCurrentRecordBackOnTheFirstRow)
{
    auto form = StartForm();
    for (int i = 0; i < 3; ++i)
        TurnWheel(form->DBGrid1->viewport(), -120);
    ASSERT_EQ(form->ADOQuery1->RecNo(), 4);
    // A text the refresh has to overwrite; without it the count left from the start would pass the
    // check below.
    form->StatusBar1->Panel(0).SetText(QStringLiteral("elsewhere"));
    QTest::mouseClick(form->Button_Refresh, Qt::LeftButton);
    EXPECT_EQ(form->ADOQuery1->RecNo(), 1);
    EXPECT_EQ(form->DBGrid1->CurrentRow(), 0);
    EXPECT_EQ(form->StatusBar1->Panel(0).Text(), QStringLiteral("共%1条信息").arg(LastRow(*form)));
    // The refresh must leave the column layout as the list needs it: the first column hidden, the
    // title 300 pixels wide.
    EXPECT_FALSE(form->DBGrid1->Columns(0).Visible());
    EXPECT_EQ(form->DBGrid1->Columns(1).Width(), 300);
}

namespace {

// The same list in a grid that keeps its own window procedure, at the same
// place, so the two can be fed the same input.
class UntouchedTwin : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        form = StartForm();
        // The twin has a query of its own on the shared connection, so each grid moves its own
        // current record and the two positions can be compared.
        query = new TADOQuery(QStringLiteral("TwinQuery"), form.get());
        query->SetConnection(form->ADOConnection1.get());
        query->SQL().Add(QStringLiteral("Select 编号,标题,内容 from data"));
        query->Open();
        source.SetDataSet(query);
        twin = new TDBGrid(QStringLiteral("Twin"), form->GroupBox1);
        // Size and font decide how many rows fit, and with them the length of a page and the
        // scroll ranges; a difference here would show up as a difference in behaviour.
        twin->setGeometry(form->DBGrid1->geometry());
        twin->setFont(form->DBGrid1->font());
        twin->SetDataSource(&source);
        twin->Columns(0).SetVisible(false);
        twin->Columns(2).SetVisible(false);
        twin->Columns(1).SetWidth(300);
        twin->show();
        // Both grids lie at the same place, and the program's own one is kept on top.
        form->DBGrid1->raise();
    }
    // The grid goes before the query it shows, and both go while the form they were created on
    // still exists.
    void TearDown() override
    {
        delete twin;
        delete query;
    }

    // Compares record, row, column and both scroll positions, since an input may change just one
    // of them. The step names the input in a failure.
    void expectAlike(const char* step)
    {
        EXPECT_EQ(form->ADOQuery1->RecNo(), query->RecNo()) << step;
        EXPECT_EQ(form->DBGrid1->CurrentRow(), twin->CurrentRow()) << step;
        EXPECT_EQ(form->DBGrid1->currentIndex().column(), twin->currentIndex().column()) << step;
        EXPECT_EQ(form->DBGrid1->horizontalScrollBar()->value(), twin->horizontalScrollBar()->value()) << step;
        EXPECT_EQ(form->DBGrid1->verticalScrollBar()->value(), twin->verticalScrollBar()->value()) << step;
    }

    std::unique_ptr<TForm1> form;
    TADOQuery* query = nullptr;
    TDataSource source;
    TDBGrid* twin = nullptr;
};

}  // namespace

TEST_F(UntouchedTwin, HorizontalWheelScrollsAlike)
{
    // Two grids that never scrolled would also be alike, so the furthest position is kept to show
    // that scrolling took place.
    int furthest = 0;
    // Two turns one way and three back: the last one pushes against the end of the range, where
    // both grids must stop alike.
    for (int delta : {-120, -120, 120, 120, 120}) {
        TurnWheel(form->DBGrid1->viewport(), delta, Qt::Horizontal);
        TurnWheel(twin->viewport(), delta, Qt::Horizontal);
        expectAlike("tilt");
        furthest = std::max(furthest, twin->horizontalScrollBar()->value());
    }
    EXPECT_GT(furthest, 0) << "the 300-pixel column is wider than the grid";
    EXPECT_EQ(form->ADOQuery1->RecNo(), 1);
}

TEST_F(UntouchedTwin, KeysAndClicksActAlike)
{
    // The order matters, as each key starts from where the one before left both grids.
    const std::vector<std::pair<const char*, Qt::Key>> keys = {
        {"down", Qt::Key_Down}, {"down again", Qt::Key_Down}, {"page down", Qt::Key_PageDown}, {"up", Qt::Key_Up},
        {"end", Qt::Key_End},   {"home", Qt::Key_Home},       {"right", Qt::Key_Right}};
    for (const auto& [step, key] : keys) {
        QTest::keyClick(form->DBGrid1, key);
        QTest::keyClick(twin, key);
        expectAlike(step);
    }
    // The cast gives both entries the same type, which the braced list needs.
    for (TDBGrid* grid : {static_cast<TDBGrid*>(form->DBGrid1), twin}) {
        const QRect cell = grid->visualRect(grid->model()->index(2, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    expectAlike("click on the third row");
    // Row index 2 is record 3. This shows that the click landed, which two grids that both missed
    // it would not.
    EXPECT_EQ(query->RecNo(), 3);
    EXPECT_TRUE(messageTexts().isEmpty());
}
