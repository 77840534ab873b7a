#include "Unit1.h"

#include "MemoHighlight.h"

void TForm1::Button_RefreshClick(TObject* /*Sender*/)
{
    ADOQuery1->Close();
    ADOQuery1->SQL().Clear();
    ADOQuery1->SQL().Add(QStringLiteral("Select 编号,标题,内容 from data"));
    ADOQuery1->Open();
    HitTerm.clear();
    ClearHighlights(*Memo_Info);
    SetUpListColumns();
    StatusBar1->Panel(0).SetText(QStringLiteral("共") + QString::number(ADOQuery1->RecordCount())
                                 + QStringLiteral("条信息"));
}

void TForm1::SetUpListColumns()
{
    DBGrid1->Columns(0).SetVisible(false);
    DBGrid1->Columns(2).SetVisible(false);
    DBGrid1->Columns(1).SetWidth(300);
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
