// The main window's layout, built as the window layout places every control,
// and its start-up (FormCreate) and close (FormClose).
#include "Unit1.h"
#include "Unit1Accessibility.h"

#include "KelvaroResources.h"
#include "KelvaroSettings.h"
#include "store/Records.h"
#include "store/SearchText.h"
#include "store/res.h"
#include "system/ShellFolders.h"
#include "ui/Dialogs.h"

#include <QFile>
#include <QIcon>

#include <cstdio>
#include <stdexcept>

// Null until the window is created; code that can run earlier, such as the test hooks' timer, has
// to check it.
TForm1* Form1 = nullptr;

namespace {

// Empty until FormCreate fills it.
QString ProductName;

// Shown for every failure in FormCreate, whatever its cause.
const QString kFailedStart = QStringLiteral("程序发生未知错误,请联系客服！");
// Only the starting content of Edit_SoftVer. The caption and the links read that box, not this
// constant.
const QString kVersionText = QStringLiteral("1.2.20130119");

// The families are tried in order, so the second serves where SimSun is not installed. The size is
// in pixels, like the layout's coordinates, and so does not grow with the screen's DPI.
QFont WindowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN")});
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

// Only records the number as a property on the control; Qt's focus chain does not read it and is
// built in setTabOrders.
void SetTabOrder(QWidget* control, int order)
{
    control->setProperty("TabOrder", order);
}

// The layout's own colours go into the control's palette: a style sheet of its
// own would cut the control off from the window font.
void SetColour(QWidget* control, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(role, colour);
    control->setPalette(palette);
}

}  // namespace

// The order of the calls matters, because the control pointers have no value until their create
// method has run: the pages come before the boxes placed on them, the grid before the data access
// that feeds it, and every control before the events, tab order and accessible names. No database
// is opened here; that waits for FormCreate.
TForm1::TForm1()
{
    // Loaded beside the start-up, for the list's first paint.
    Scripts.Prepare(ReaderScriptNow);
    // Comes before the first use of the embedded files: the icons here, the banner in createBanner
    // and the style sheet in applySkin.
    InitKelvaroResources();
    setObjectName(QStringLiteral("Form1"));
    SetClientSize(665, 612);
    setFont(WindowFont());
    QIcon icon;
    for (const QString& file : KelvaroResources::IconFiles())
        icon.addFile(file);
    setWindowIcon(icon);

    createBanner();
    createPages();
    createInfoPage();
    createAboutPage();
    createBottomRow();
    createStatusBar();
    createDataAccess();
    createScriptChoice();
    connectEvents();
    setTabOrders();
    applySkin();
    MakeAccessible(*this);
}

// The grid is a child widget and is destroyed only after this body and the members, so it must let
// go of DataSource1 while that still exists. The query is a plain pointer owned by the window and
// is deleted here, before ADOConnection1, which it uses, goes with the members.
TForm1::~TForm1()
{
    DBGrid1->SetDataSource(nullptr);
    delete ADOQuery1;
    ADOQuery1 = nullptr;
}

void TForm1::createBanner()
{
    Image1 = new TImage(QStringLiteral("Image1"), this);
    PlaceControl(Image1, QStringLiteral("Image1"), 0, 0, 665, 130);
    Image1->LoadJpeg(KelvaroResources::Banner);
}

void TForm1::createPages()
{
    PageControl1 = new TPageControl(QStringLiteral("PageControl1"), this);
    // The window is filled from top to bottom: the banner ends at 130, the pages at 130 + 424 =
    // 554, the buttons stand at 558 to 583, and the status bar runs from 589 to 612, the client
    // height. A change to one height means moving what lies below it.
    PlaceControl(PageControl1, QStringLiteral("PageControl1"), 0, 130, 665, 424);
    TabSheet1 = new TTabSheet(QStringLiteral("TabSheet1"), PageControl1);
    TabSheet1->SetCaption(QStringLiteral("信息管理"));
    TabSheet2 = new TTabSheet(QStringLiteral("TabSheet2"), PageControl1);
    TabSheet2->SetCaption(QStringLiteral("关于我们"));
    PageControl1->SetActivePage(TabSheet1);
}

void TForm1::createInfoPage()
{
    GroupBox1 = new TGroupBox(QStringLiteral("GroupBox1"), TabSheet1);
    PlaceControl(GroupBox1, QStringLiteral("GroupBox1"), 0, 0, 657, 395);

    searchkeyword = new TEdit(QStringLiteral("searchkeyword"), GroupBox1);
    PlaceControl(searchkeyword, QStringLiteral("searchkeyword"), 8, 18, 273, 21);
    searchkeyword->SetText(kKeywordPlaceholder);

    Button_Search = new TButton(QStringLiteral("Button_Search"), GroupBox1);
    PlaceControl(Button_Search, QStringLiteral("Button_Search"), 292, 16, 75, 25);
    Button_Search->setText(QStringLiteral("搜索"));
    Button_Refresh = new TButton(QStringLiteral("Button_Refresh"), GroupBox1);
    PlaceControl(Button_Refresh, QStringLiteral("Button_Refresh"), 372, 16, 75, 25);
    Button_Refresh->setText(QStringLiteral("刷新"));
    Button_Copy = new TButton(QStringLiteral("Button_Copy"), GroupBox1);
    PlaceControl(Button_Copy, QStringLiteral("Button_Copy"), 452, 16, 75, 25);
    Button_Copy->setText(QStringLiteral("复制"));

    DBGrid1 = new TDBGrid(QStringLiteral("DBGrid1"), GroupBox1);
    // List and memo share top and height, ending at 48 + 339 = 387 inside the group's 395. The
    // list ends at x 126 and the memo starts at 132, so widening one means moving the other.
    PlaceControl(DBGrid1, QStringLiteral("DBGrid1"), 4, 48, 122, 339);

    Memo_Info = new TMemo(QStringLiteral("Memo_Info"), GroupBox1);
    PlaceControl(Memo_Info, QStringLiteral("Memo_Info"), 132, 48, 522, 339);
    Memo_Info->setFrameShape(QFrame::NoFrame);
}

void TForm1::createAboutPage()
{
    GroupBox2 = new TGroupBox(QStringLiteral("GroupBox2"), TabSheet2);
    PlaceControl(GroupBox2, QStringLiteral("GroupBox2"), 0, 0, 657, 395);

    Label1 = new TLabel(QStringLiteral("Label1"), GroupBox2);
    Label1->move(40, 56);
    Label1->SetCaption(QStringLiteral("软件名称：Kelvaro"));
    Label2 = new TLabel(QStringLiteral("Label2"), GroupBox2);
    Label2->move(40, 80);
    Label2->SetCaption(QStringLiteral("软件版本："));

    Edit_SoftVer = new TEdit(QStringLiteral("Edit_SoftVer"), GroupBox2);
    PlaceControl(Edit_SoftVer, QStringLiteral("Edit_SoftVer"), 106, 76, 121, 21);
    // What this box holds is the version used elsewhere: FormCreate puts it in the caption, and
    // each link handler sends it in the address at the time of the click.
    Edit_SoftVer->SetText(kVersionText);
    Edit_SoftVer->setFrame(false);

    Label3 = new TLabel(QStringLiteral("Label3"), GroupBox2);
    Label3->move(40, 104);
    Label3->SetCaption(QStringLiteral("官方网站：Tessaly网"));
    Label3->setCursor(Qt::WhatsThisCursor);
    Label4 = new TLabel(QStringLiteral("Label4"), GroupBox2);
    Label4->move(40, 128);
    Label4->SetCaption(QStringLiteral("联系方式：") + QString::fromUtf8(KelvaroSettings::ContactEmail));

    Memo1 = new TMemo(QStringLiteral("Memo1"), GroupBox2);
    PlaceControl(Memo1, QStringLiteral("Memo1"), 40, 200, 569, 185);
    Memo1->setFrameShape(QFrame::NoFrame);
    // The colour is read once, from the palette as it stands before applySkin sets the style
    // sheet.
    SetColour(Memo1, QPalette::Base, Memo1->palette().color(QPalette::Midlight));
}

void TForm1::createBottomRow()
{
    Label15 = new TLabel(QStringLiteral("Label15"), this);
    Label15->move(32, 567);
    Label15->SetCaption(QStringLiteral("Orvane算命网"));
    SetColour(Label15, QPalette::WindowText, QColor(0x80, 0x00, 0x80));
    Label15->setCursor(Qt::PointingHandCursor);

    Button_Web = new TButton(QStringLiteral("Button_Web"), this);
    PlaceControl(Button_Web, QStringLiteral("Button_Web"), 392, 558, 75, 25);
    Button_Web->setText(QStringLiteral("在线版本"));
    Button_Updata = new TButton(QStringLiteral("Button_Updata"), this);
    PlaceControl(Button_Updata, QStringLiteral("Button_Updata"), 488, 558, 75, 25);
    Button_Updata->setText(QStringLiteral("软件升级"));
    Button_Close = new TButton(QStringLiteral("Button_Close"), this);
    PlaceControl(Button_Close, QStringLiteral("Button_Close"), 584, 558, 75, 25);
    Button_Close->setText(QStringLiteral("退出"));
}

void TForm1::createStatusBar()
{
    StatusBar1 = new TStatusBar(QStringLiteral("StatusBar1"), this);
    PlaceControl(StatusBar1, QStringLiteral("StatusBar1"), 0, 589, 665, 23);
    // Panels are numbered in the order they are added, so the record count's panel must come first
    // to be Panel(0).
    StatusBar1->AddPanel(300);
    StatusBar1->AddPanel(150).SetText(QStringLiteral("TessalyQQ群:") + QString::fromUtf8(KelvaroSettings::ChatGroup));
}

// Links connection, query, data source and grid, so that opening the query feeds the list. Nothing
// is opened yet: the connection has no connection string until FormCreate has written the working
// copy.
void TForm1::createDataAccess()
{
    ADOConnection1 = std::make_unique<TADOConnection>();
    RegisterSearchFunctions(*ADOConnection1);
    // A plain pointer, unlike the connection and the data source: the destructor deletes it.
    ADOQuery1 = new TADOQuery(QStringLiteral("ADOQuery1"));
    ADOQuery1->SetConnection(ADOConnection1.get());
    ADOQuery1->SQL().Add(Records::SelectAll());
    DataSource1 = std::make_unique<TDataSource>();
    DataSource1->SetDataSet(ADOQuery1);
    DBGrid1->SetDataSource(DataSource1.get());
    // A row the grid cannot read is reported through showDamage, which by default says each place
    // only once, so repeated reports of the same row do not bring repeated boxes.
    DBGrid1->SetOnUnreadable([this](const QString& why) { showDamage({why}); });
}

// Hooks the handlers up without running any. FormCreate is reached through OnCreate, after the
// constructor, and FormClose through OnClose.
void TForm1::connectEvents()
{
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
    Button_Search->OnClick = [this](TObject* sender) { Button_SearchClick(sender); };
    Button_Refresh->OnClick = [this](TObject* sender) { Button_RefreshClick(sender); };
    Button_Copy->OnClick = [this](TObject* sender) { Button_CopyClick(sender); };
    Button_Web->OnClick = [this](TObject* sender) { Button_WebClick(sender); };
    Button_Updata->OnClick = [this](TObject* sender) { Button_UpdataClick(sender); };
    Button_Close->OnClick = [this](TObject* sender) { Button_CloseClick(sender); };
    DBGrid1->OnCellClick = [this](TColumn column) { DBGrid1CellClick(column); };
    Label3->OnClick = [this](TObject* sender) { Label3Click(sender); };
    Label15->OnClick = [this](TObject* sender) { Label15Click(sender); };
    searchkeyword->OnClick = [this](TObject* sender) { searchkeywordClick(sender); };
    searchkeyword->OnDblClick = [this](TObject* sender) { searchkeywordDblClick(sender); };
}

void TForm1::setTabOrders()
{
    // Tab order counts within each parent; Qt's focus chain is one list, so
    // it runs through the parents in the order the window nests them.
    const std::initializer_list<std::pair<QWidget*, int>> chain = {
        {PageControl1, 0},  {DBGrid1, 0},       {Button_Copy, 1},   {Button_Refresh, 2},
        {Button_Search, 3}, {searchkeyword, 4}, {Memo_Info, 5},     {Edit_SoftVer, 0},
        {Memo1, 1},         {Button_Close, 2},  {Button_Updata, 3}, {Button_Web, 4}};
    // The chain starts at the tab bar, which stands in for the page control. The first links made
    // are tab bar to DBGrid1, then DBGrid1 to Button_Copy, and so on; each call puts a control
    // after the previous one, so the list must stay in focus order.
    QWidget* previous = PageControl1->TabBar();
    for (const auto& [control, order] : chain) {
        SetTabOrder(control, order);
        // The page control gets its number but no link of its own, and previous stays at the tab
        // bar.
        if (control == PageControl1)
            continue;
        QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void TForm1::applySkin()
{
    QFile skin(KelvaroResources::Skin);
    // If the style sheet cannot be opened the window simply keeps its unstyled look; no message is
    // given.
    if (skin.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(skin.readAll()));
}

QString TForm1::GetSpecialFolderPath(int csidl)
{
    return ShellFolderPath(csidl);
}

// Start-up in a fixed order: remove an old working copy, write a new one from the program's
// resources, point the connection at it, open the list, then hook the grid. A failure at any step
// skips the rest and ends in the message box, with the window still there.
void TForm1::FormCreate(TObject* /*Sender*/)
{
    try {
        ProductName = QStringLiteral("Kelvaro");
        // Gives "Kelvaro 1.2.20130119" with the version box's starting text.
        SetCaption(ProductName + QLatin1Char(' ') + Edit_SoftVer->Text());
        // A copy can remain from a run that ended without FormClose; it goes before the new one is
        // written.
        DeleteWorkingCopy(WorkingCopyIn(GetSpecialFolderPath(CSIDL_WINDOWS)));
        ExtractResourceToFile(QStringLiteral("_"), QStringLiteral("mdb"),
                              WorkingCopyIn(GetSpecialFolderPath(CSIDL_WINDOWS)));
        ADOConnection1->SetConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
                                            + WorkingCopyIn(GetSpecialFolderPath(CSIDL_WINDOWS))
                                            + QStringLiteral(";Persist Security Info=False"));
        // The statement is replaced while the query is closed, so the Open below runs the full
        // selection and nothing left from before.
        ADOQuery1->Close();
        ADOQuery1->SQL().Clear();
        ADOQuery1->SQL().Add(Records::SelectAll());
        ADOQuery1->Open();
        showRecordCount();
        // Goes through the button, so the first filling of the list takes the same path as a
        // user's refresh.
        Button_Refresh->Click();
        // The original procedure has to be saved before the next line replaces it, or nothing
        // could reach it any more.
        OldGridWnd = DBGrid1->WindowProc;
        DBGrid1->WindowProc = [this](TMessage& message) { GridWindowProc(message); };
        // Comes last, so it is asked for only when the list has opened. The check itself waits for
        // the list's first paint and does not hold up the start.
        checkEveryRecordAside();
    } catch (const EDatabaseError& error) {
        // The box has one fixed text; a publisher reads why on stderr.
        const QString reason = error.Reason().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(error.Reason());
        // simplified() turns line breaks into spaces, so message and reason make one line, as in
        // "message (reason)".
        std::fprintf(stderr, "kelvaro: %s\n", qPrintable((error.Message() + reason).simplified()));
        ShowMessage(kFailedStart);
    } catch (...) {
        // Catches whatever is not a database error, so that no exception leaves the handler; here
        // nothing goes to stderr.
        ShowMessage(kFailedStart);
    }
}

void TForm1::FormClose(TObject* /*Sender*/, TCloseAction& /*Action*/)
{
    // The connection is closed before the file under it is deleted.
    ADOConnection1->Close();
    const QString folder = GetSpecialFolderPath(CSIDL_WINDOWS);
    // With no folder found there is no path to build, and nothing is deleted.
    if (!folder.isEmpty())
        DeleteWorkingCopy(WorkingCopyIn(folder));
}

void TForm1::Button_CloseClick(TObject* /*Sender*/)
{
    // Closing the window, rather than ending the program directly, lets FormClose run and remove
    // the working copy.
    Close();
}
