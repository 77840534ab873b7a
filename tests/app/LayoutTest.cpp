// The window layout as a table: every control under its name, its parent,
// pixel geometry, text, tab order and font; then the window's own properties.

#include "AppTestSupport.h"
#include "KelvaroSettings.h"

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>

#include <cstdlib>
#include <ostream>
#include <set>
#include <utility>

namespace {

// A position is relative to the parent's top left corner, as QWidget::pos() gives it; for children
// of Form1 it counts from the top of the client area. tabOrder counts within one parent, so the
// same number recurs under different parents.
struct ControlRow {
    const char* name;
    const char* parent;
    QRect geometry;  // empty size: a label, sized to its text
    QString text;
    int tabOrder;  // -1: takes no focus
};

void PrintTo(const ControlRow& row, std::ostream* out)
{
    *out << row.name << " in " << row.parent;
}

const QString kEmail = QString::fromUtf8(KelvaroSettings::ContactEmail);
const QString kGroup = QString::fromUtf8(KelvaroSettings::ChatGroup);

// GoogleTest asks for these rows inside InitGoogleTest, before main creates the application
// object, so they hold only plain values and no widget, font or pixmap.
const std::vector<ControlRow>& LayoutTable()
{
    static const std::vector<ControlRow> rows = {
        {"Image1", "Form1", {0, 0, 665, 130}, {}, -1},
        {"PageControl1", "Form1", {0, 130, 665, 424}, {}, 0},
        {"TabSheet1", "PageControl1", {4, 25, 657, 395}, QStringLiteral("信息管理"), -1},
        {"GroupBox1", "TabSheet1", {0, 0, 657, 395}, {}, -1},
        {"searchkeyword", "GroupBox1", {8, 18, 273, 21}, QStringLiteral("请输入搜索关键词"), 4},
        {"Button_Search", "GroupBox1", {292, 16, 75, 25}, QStringLiteral("搜索"), 3},
        {"Button_Refresh", "GroupBox1", {372, 16, 75, 25}, QStringLiteral("刷新"), 2},
        {"Button_Copy", "GroupBox1", {452, 16, 75, 25}, QStringLiteral("复制"), 1},
        {"DBGrid1", "GroupBox1", {4, 48, 122, 339}, {}, 0},
        {"Memo_Info", "GroupBox1", {132, 48, 522, 339}, {}, 5},
        {"TabSheet2", "PageControl1", {4, 25, 657, 395}, QStringLiteral("关于我们"), -1},
        {"GroupBox2", "TabSheet2", {0, 0, 657, 395}, {}, -1},
        {"Label1", "GroupBox2", {40, 56, 0, 0}, QStringLiteral("软件名称：Kelvaro"), -1},
        {"Label2", "GroupBox2", {40, 80, 0, 0}, QStringLiteral("软件版本："), -1},
        {"Edit_SoftVer", "GroupBox2", {106, 76, 121, 21}, QStringLiteral("1.2.20130119"), 0},
        {"Label3", "GroupBox2", {40, 104, 0, 0}, QStringLiteral("官方网站：Tessaly网"), -1},
        {"Label4", "GroupBox2", {40, 128, 0, 0}, QStringLiteral("联系方式：") + kEmail, -1},
        {"Memo1", "GroupBox2", {40, 200, 569, 185}, {}, 1},
        {"Label15", "Form1", {32, 567, 0, 0}, QStringLiteral("Orvane算命网"), -1},
        {"Button_Web", "Form1", {392, 558, 75, 25}, QStringLiteral("在线版本"), 4},
        {"Button_Updata", "Form1", {488, 558, 75, 25}, QStringLiteral("软件升级"), 3},
        {"Button_Close", "Form1", {584, 558, 75, 25}, QStringLiteral("退出"), 2},
        {"StatusBar1", "Form1", {0, 589, 665, 23}, {}, -1},
    };
    return rows;
}

// The text a user reads on the control, by the first kind that fits. The grid, the group boxes and
// other kinds give a null string, which equals the table's empty one.
QString ControlText(const QWidget* control)
{
    if (const auto* sheet = dynamic_cast<const TTabSheet*>(control))
        return sheet->Caption();
    if (const auto* button = dynamic_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* edit = dynamic_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* label = dynamic_cast<const QLabel*>(control))
        return label->text();
    if (const auto* memo = dynamic_cast<const QPlainTextEdit*>(control))
        return memo->toPlainText();
    return {};
}

// Where the client area begins: below the bar a window draws itself where the
// platform gives it none (Wayland), else at the top.
int ClientTop(const QWidget& form)
{
    // A bar 30 high, for example, puts Button_Close at y 588 in the window; less 30 that is the
    // table's 558.
    const auto* bar = form.findChild<QWidget*>(QStringLiteral("TitleBar"), Qt::FindDirectChildrenOnly);
    return bar ? bar->height() : 0;
}

// All rows share one window, started once for the suite, so a test here must only read it. It
// starts before the first test's RuntimeFolder exists and therefore keeps its working copy in the
// folder main set up, not in that of a test.
class Layout : public AppTest, public ::testing::WithParamInterface<ControlRow> {
protected:
    static void SetUpTestSuite() { form_ = StartForm().release(); }
    static void TearDownTestSuite()
    {
        // Closing comes before deleting, since it is the close that removes the working copy.
        form_->Close();
        delete form_;
        form_ = nullptr;
    }
    static TForm1* form_;
};
TForm1* Layout::form_ = nullptr;

}  // namespace

TEST_P(Layout, PlacesTheControlAsTheTableSays)
{
    const ControlRow& row = GetParam();
    // The search goes through all levels below the form, so a control is found even under the
    // wrong parent and the parent check can then name the difference.
    auto* control = form_->findChild<QWidget*>(QString::fromLatin1(row.name));
    ASSERT_NE(control, nullptr) << row.name;
    ASSERT_NE(control->parentWidget(), nullptr);
    EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(row.parent));
    // Only the form's direct children are moved down by a bar of its own; a control deeper down
    // sits in a parent that has already moved with it.
    const QPoint clientOrigin(0, control->parentWidget() == form_ ? ClientTop(*form_) : 0);
    EXPECT_EQ(control->pos() - clientOrigin, row.geometry.topLeft());
    // A label's row has the size 0 by 0, which isEmpty() picks out; its real size depends on the
    // font, so it is compared with the size hint.
    if (row.geometry.size().isEmpty())
        EXPECT_EQ(control->size(), control->sizeHint()) << "a label is as large as its text";
    else
        EXPECT_EQ(control->size(), row.geometry.size());
    EXPECT_EQ(ControlText(control), row.text);
    // A control without the TabOrder property counts as -1, the table's mark for one that takes no
    // focus.
    EXPECT_EQ(control->property("TabOrder").isValid() ? control->property("TabOrder").toInt() : -1, row.tabOrder);
    // The layout gives no control a face or size of its own: each one, and
    // every part of it, draws in the window font.
    const QFontInfo windowFont(form_->font());
    // Parts are the widgets Qt builds inside a control, such as a memo's viewport and scroll bars;
    // the control itself goes first.
    QList<QWidget*> parts = control->findChildren<QWidget*>();
    parts.prepend(control);
    for (const QWidget* part : parts) {
        // QFontInfo tells the font really drawn, QFont the one asked for. Both are compared,
        // because a part asking for a missing face could fall back to the same family and size and
        // look right only on this machine.
        const QFontInfo shown(part->font());
        EXPECT_EQ(shown.family(), windowFont.family()) << part->metaObject()->className() << " " << row.name;
        EXPECT_EQ(shown.pixelSize(), 13) << part->metaObject()->className() << " " << row.name;
        EXPECT_EQ(part->font(), form_->font()) << part->metaObject()->className() << " " << row.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, Layout, ::testing::ValuesIn(LayoutTable()),
                         [](const auto& param) { return std::string(param.param.name); });

using Window = AppTest;

TEST_F(Window, IsAFixedClientAreaWithCloseButtonOnly)
{
    auto form = StartForm();
    // The height is where the status bar ends, 589 + 23 = 612. With minimum and maximum equal to
    // the size, the window cannot be resized.
    EXPECT_EQ(form->size(), QSize(665, 612));
    EXPECT_EQ(form->minimumSize(), QSize(665, 612));
    EXPECT_EQ(form->maximumSize(), QSize(665, 612));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Both centres are rounded to whole pixels, so one pixel off across and one down, together 2,
    // still counts as centred.
    const QPoint offCentre = form->frameGeometry().center() - form->screen()->geometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 2) << "centred at start";
    // Qt 6.4 lists every image of the icon file (most sizes in two colour
    // depths), Qt 6.8 every size once: what counts is which sizes there are.
    std::set<std::pair<int, int>> sizes;
    for (const QSize& size : form->windowIcon().availableSizes())
        sizes.emplace(size.width(), size.height());
    EXPECT_EQ(sizes, (std::set<std::pair<int, int>>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
}

TEST_F(Window, UsesTheSongFaceAtThirteenPixels)
{
    auto form = StartForm();
    EXPECT_EQ(form->font().pixelSize(), 13);
    // The first family is what the form asks for; QFontInfo below tells what the system found for
    // it, where AR PL UMing may stand in under the name of one of its variants.
    EXPECT_EQ(form->font().families().value(0), QStringLiteral("SimSun"));
    const QString face = QFontInfo(form->font()).family();
    EXPECT_TRUE(face == QStringLiteral("SimSun") || face.startsWith(QStringLiteral("AR PL UMing")))
        << face.toStdString();
    EXPECT_EQ(QFontInfo(form->Button_Close->font()).pixelSize(), 13);
    EXPECT_EQ(form->DBGrid1->horizontalHeader()->font(), form->font());
}

TEST_F(Window, SetsThePropertiesBeyondGeometry)
{
    auto form = StartForm();
    EXPECT_EQ(form->PageControl1->PageCount(), 2);
    EXPECT_EQ(form->PageControl1->ActivePage(), form->TabSheet1);
    EXPECT_EQ(form->Label15->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form->Label3->cursor().shape(), Qt::WhatsThisCursor);
    // Style settings reach the palette when a widget is polished, so that is made sure of before
    // the colour is read.
    form->Label15->ensurePolished();
    EXPECT_EQ(form->Label15->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x80));
    EXPECT_FALSE(form->Edit_SoftVer->hasFrame());
    EXPECT_EQ(form->Memo_Info->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(form->Memo1->frameShape(), QFrame::NoFrame);
    // Memo1 is on the second page, which is brought to the front before its picture is taken.
    form->PageControl1->SetActivePage(form->TabSheet2);
    // The memo on the About page is in the 3D-light colour (as rendered, within rounding).
    const QImage memo1 = form->Memo1->grab().toImage();
    const QColor drawn = memo1.pixelColor(memo1.rect().center());
    const QColor light = QApplication::palette().color(QPalette::Midlight);
    // The differences in red, green and blue are added up: one step off in each makes 3 and
    // passes, two steps off in two of them makes 4 and fails.
    EXPECT_LE(std::abs(drawn.red() - light.red()) + std::abs(drawn.green() - light.green())
                  + std::abs(drawn.blue() - light.blue()),
              3)
        << drawn.name().toStdString() << " for " << light.name().toStdString();
    form->PageControl1->SetActivePage(form->TabSheet1);
    EXPECT_EQ(form->Memo_Info->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form->Memo_Info->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_FALSE(form->Memo_Info->isReadOnly());
    EXPECT_FALSE(form->Button_Close->isDefault());
    EXPECT_FALSE(form->Button_Close->autoDefault());
    // Stops the test here if a panel is missing, as both are read by index next.
    ASSERT_EQ(form->StatusBar1->PanelCount(), 2);
    EXPECT_EQ(form->StatusBar1->Panel(0).Width(), 300);
    EXPECT_EQ(form->StatusBar1->Panel(1).Width(), 150);
    EXPECT_EQ(form->StatusBar1->Panel(1).Text(), QStringLiteral("TessalyQQ群:") + kGroup);
    EXPECT_FALSE(form->Image1->pixmap().isNull()) << "the banner decodes";
    // The picture has the size of Image1 in the layout table, so it fills the control without
    // scaling.
    EXPECT_EQ(form->Image1->pixmap().size(), QSize(665, 130));
}

TEST_F(Window, TabGoesThroughTheControlsInTheirOrder)
{
    auto form = StartForm();
    // This follows from the table's tab orders, taken parent by parent: the tab bar, then
    // GroupBox1 from 0 (DBGrid1) to 5 (Memo_Info), GroupBox2 with 0 and 1, and last Form1's
    // buttons with 2, 3 and 4.
    const std::vector<QWidget*> expected = {
        form->PageControl1->TabBar(), form->DBGrid1,   form->Button_Copy,  form->Button_Refresh, form->Button_Search,
        form->searchkeyword,          form->Memo_Info, form->Edit_SoftVer, form->Memo1,          form->Button_Close,
        form->Button_Updata,          form->Button_Web};
    std::vector<QWidget*> seen;
    QWidget* w = expected.front();
    // The focus chain is a ring that also holds containers and inner parts of controls. Those are
    // passed over, and a control met again is not added twice. The limit of 400 steps ends the
    // walk when an expected control is not in the ring; seen is then shorter and the comparison
    // fails.
    for (int steps = 0; steps < 400 && seen.size() < expected.size(); ++steps, w = w->nextInFocusChain()) {
        if (std::find(expected.begin(), expected.end(), w) != expected.end()
            && std::find(seen.begin(), seen.end(), w) == seen.end())
            seen.push_back(w);
    }
    EXPECT_EQ(seen, expected);
}
