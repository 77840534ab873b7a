// The keyword search, and the keyword box that a click empties.
#include "Unit1.h"

#include "store/Records.h"
#include "store/SearchRank.h"
#include "store/SearchText.h"
#include "ui/Dialogs.h"
#include "ui/MemoHighlight.h"

namespace {

const QString kNoKeyword = QStringLiteral("请输入搜索关键词！");
const QString kNoHits = QStringLiteral("对不起没有找到相关信息！请重新输入关键词");

}  // namespace

void TForm1::Button_SearchClick(TObject* /*Sender*/)
{
    const QString keyword = searchkeyword->Text();
    if (!IsSearchKeyword(keyword)) {
        ShowMessage(kNoKeyword);
        return;
    }

    const QString term = SearchTerm(keyword);
    ADOQuery1->Close();
    ADOQuery1->SQL().Clear();
    SetSearchStatement(*ADOQuery1, term);
    const std::size_t damagedBefore = ADOConnection1->DamagedReads();
    ADOQuery1->Open();
    // The highlight belongs to the list's search: the next click shows this
    // search's hits, and the text shown now loses the last one's.
    HitTerm = ADOQuery1->Eof() ? QString() : term;
    ClearHighlights(*Memo_Info);
    // A title found by a reading or spelling says which, in its tool tip.
    DBGrid1->SetRowNote([query = ADOQuery1, term](int row) {
        return SearchNote(query->ValueAsString(row, Records::TitleField), term);
    });
    StatusBar1->Panel(0).SetText(QStringLiteral("关于") + keyword + QStringLiteral("的信息,共搜索到")
                                 + QString::number(ADOQuery1->RecordCount()) + QStringLiteral("条"));

    if (ADOQuery1->Eof()) {
        DBGrid1->SetRowNote({});
        ShowMessage(kNoHits);
        ADOQuery1->Close();
        ADOQuery1->SQL().Clear();
        ADOQuery1->ClearParameters();
        ADOQuery1->SQL().Add(Records::SelectAll());
        ADOQuery1->Open();
    }
    SetUpListColumns();
    // The hits are the readable records'; a record that cannot be read is
    // said, not left out silently, once the list and status line are set:
    // at each search, as its hits lack it.
    if (ADOConnection1->DamagedReads() > damagedBefore)
        showDamage(ADOConnection1->DamageMet(), DamageNotice::EvenIfSaid);
}

void TForm1::searchkeywordClick(TObject* /*Sender*/)
{
    searchkeyword->Clear();
}

void TForm1::searchkeywordDblClick(TObject* /*Sender*/)
{
    searchkeyword->Clear();
}
