// The record list: the refresh, the columns it shows and the mouse wheel.
#include "Unit1.h"

#include "store/Records.h"
#include "ui/Dialogs.h"
#include "ui/MemoHighlight.h"

void TForm1::Button_RefreshClick(TObject* /*Sender*/)
{
    ADOQuery1->Close();
    ADOQuery1->SQL().Clear();
    ADOQuery1->SQL().Add(Records::SelectFields());
    ADOQuery1->Open();
    HitTerm.clear();
    ClearHighlights(*Memo_Info);
    DBGrid1->SetRowNote({});
    SetUpListColumns();
    showRecordCount();
}

void TForm1::showRecordCount()
{
    StatusBar1->Panel(0).SetText(QStringLiteral("共") + QString::number(ADOQuery1->RecordCount())
                                 + QStringLiteral("条信息"));
}

void TForm1::SetUpListColumns()
{
    DBGrid1->Columns(Records::IdField).SetVisible(false);
    DBGrid1->Columns(Records::ContentField).SetVisible(false);
    DBGrid1->Columns(Records::TitleField).SetWidth(300);
}

void TForm1::GridWindowProc(TMessage& Message)
{
    if (Message.Msg == WM_MOUSEWHEEL) {
        // One record per message, whatever the delta: the grid's own wheel
        // handling never sees it.
        TADOQuery* dataSet = DBGrid1->DataSource()->DataSet();
        if (WheelDeltaOf(Message) < 0)
            dataSet->MoveBy(1);
        else
            dataSet->MoveBy(-1);
        return;
    }
    OldGridWnd(Message);
}
