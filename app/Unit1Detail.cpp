#include "Unit1.h"

#include "MemoHighlight.h"
#include "SearchHits.h"
#include "ShownText.h"

void TForm1::DBGrid1CellClick(TColumn /*Column*/)
{
    // Field 2 is the stored content in every statement that fills the list.
    const QString text = ShownText(DBGrid1->Fields(2).AsString());
    Memo_Info->SetText(text);
    if (!HitTerm.isEmpty())
        HighlightRuns(*Memo_Info, SearchHits(text, HitTerm));
}
