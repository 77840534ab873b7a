#pragma once
// Unit1: the main window TForm1, whose one instance is Form1: its layout,
// start-up and close, and every event handler. Handlers live in Unit1*.cpp by
// concern (list, detail, search, links). The controls keep the layout's names;
// those that do not say what they are:
//   Image1            the banner across the top
//   TabSheet1         the page "信息管理": GroupBox1 holds the keyword box, the
//                     buttons, the list of titles and the shown text (Memo_Info)
//   TabSheet2         the page "关于我们": GroupBox2 holds the About page
//   Label1, Label2    the program's name, and "软件版本：" before Edit_SoftVer
//   Label3, Label4    the official site's link, the contact address
//   Memo1             the About page's notes box, empty
//   Label15           the sister site's link, bottom left
//   Button_Updata     "软件升级" (the layout's spelling), which opens the main site
//   StatusBar1        panel 0 the record count or the search's outcome, panel 1
//                     the chat group

#include "ado/ADODB.h"
#include "text/ReaderScript.h"
#include "ui/ComCtrls.h"
#include "ui/DB.h"
#include "ui/DBGrids.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Messages.h"
#include "ui/StdCtrls.h"

#include <QAction>
#include <QList>
#include <QSet>

#include <memory>

class TForm1 : public TForm {
public:
    TForm1();
    ~TForm1() override;

    TImage* Image1;
    TPageControl* PageControl1;
    TTabSheet* TabSheet1;
    TGroupBox* GroupBox1;
    TEdit* searchkeyword;
    TButton* Button_Search;
    TButton* Button_Refresh;
    TButton* Button_Copy;
    TDBGrid* DBGrid1;
    TMemo* Memo_Info;
    TTabSheet* TabSheet2;
    TGroupBox* GroupBox2;
    TLabel* Label1;
    TLabel* Label2;
    TEdit* Edit_SoftVer;
    TLabel* Label3;
    TLabel* Label4;
    TMemo* Memo1;
    TLabel* Label15;
    TButton* Button_Web;
    TButton* Button_Updata;
    TButton* Button_Close;
    TStatusBar* StatusBar1;
    std::unique_ptr<TADOConnection> ADOConnection1;
    TADOQuery* ADOQuery1;
    std::unique_ptr<TDataSource> DataSource1;

    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Button_SearchClick(TObject* Sender);
    void Button_RefreshClick(TObject* Sender);
    void Button_CopyClick(TObject* Sender);
    void Button_WebClick(TObject* Sender);
    void Button_UpdataClick(TObject* Sender);
    void Button_CloseClick(TObject* Sender);
    void DBGrid1CellClick(TColumn Column);
    void Label3Click(TObject* Sender);
    void searchkeywordDblClick(TObject* Sender);
    void searchkeywordClick(TObject* Sender);
    void Label15Click(TObject* Sender);

    void GridWindowProc(TMessage& Message);
    QString GetSpecialFolderPath(int csidl);
    // The script the list and the shown record are in: the user's locale's
    // at start, then the one chosen from the list's or the record box's
    // right-click menu. The list, and the record shown unless the user has
    // edited it, change at once.
    void SetReaderScript(ReaderScript script);
    // Grid columns after every opening of the list's query: only the title shows.
    void SetUpListColumns();

private:
    TWndMethod OldGridWnd;
    // The search term while the list shows a search's hits, else empty: the
    // detail view highlights it in the text it shows.
    QString HitTerm;
    ScriptConverter Scripts;
    ReaderScript ReaderScriptNow = UserScript();
    // The record text the box shows, before its conversion into the reader's
    // script, and as the box then held it; empty with no record shown.
    QString RecordStored;
    QString RecordShown;
    QList<QAction*> ScriptChoices;
    // The damaged places said so far.
    QSet<QString> DamageSaid;

    void createBanner();
    void createPages();
    void createInfoPage();
    void createAboutPage();
    void createBottomRow();
    void createStatusBar();
    void createDataAccess();
    void createScriptChoice();
    // The list's titles in the reader's script, drawn anew.
    void showTitlesInScript();
    // Shows a record's text (ShownText) in the reader's script, the search's
    // hits marked.
    void showRecord(const QString& text);
    void connectEvents();
    void setTabOrders();
    void applySkin();
    // The status line after the list's query opened whole: its record count.
    void showRecordCount();
    // Says that records cannot be read (the working copy is damaged), in
    // the window's language, with the places found ("data row 4: ..."):
    // those not said yet, or every one, for a user's action that failed.
    enum class DamageNotice { Unsaid, EvenIfSaid };
    void showDamage(const QStringList& found, DamageNotice notice = DamageNotice::Unsaid);
    // Once the list has painted, checks every record on another core and
    // says what cannot be read.
    void checkEveryRecordAside();
};

extern TForm1* Form1;
