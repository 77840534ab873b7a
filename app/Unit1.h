#pragma once
// The main window: its layout, start-up and close, and every event handler.
// Handlers live in Unit1*.cpp by concern (list, detail, search, links).

#include "ado/ADODB.h"
#include "ui/ComCtrls.h"
#include "ui/DB.h"
#include "ui/DBGrids.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Messages.h"
#include "ui/StdCtrls.h"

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
    // Grid columns after every opening of the list's query: only the title shows.
    void SetUpListColumns();
    // The keyword box's text at start, which the search takes for no keyword.
    static QString KeywordPlaceholder();

private:
    TWndMethod OldGridWnd;
    // The search term while the list shows a search's hits, else empty: the
    // detail view highlights it in the text it shows.
    QString HitTerm;

    void createBanner();
    void createPages();
    void createInfoPage();
    void createAboutPage();
    void createBottomRow();
    void createStatusBar();
    void createDataAccess();
    void connectEvents();
    void setTabOrders();
    void applySkin();
    // The status line after the list's query opened whole: its record count.
    void showRecordCount();
};

extern TForm1* Form1;
