// The detail view: the clicked record's text, deciphered, beside the list.
#include "Unit1.h"

#include "store/Records.h"
#include "store/SearchHits.h"
#include "store/ShownText.h"
#include "ui/MemoHighlight.h"

void TForm1::DBGrid1CellClick(TColumn /*Column*/)
{
    // Every statement that fills the list has the stored content at this place.
    const QString text = ShownText(DBGrid1->Fields(Records::ContentField).AsString());
    Memo_Info->SetText(text);
    if (!HitTerm.isEmpty())
        HighlightRuns(*Memo_Info, SearchHits(text, HitTerm));
}
