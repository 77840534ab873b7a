// The detail view: the clicked record's text, deciphered, beside the list.
#include "Unit1.h"

#include "store/Records.h"
#include "store/SearchHits.h"
#include "store/ShownText.h"
#include "ui/MemoHighlight.h"

void TForm1::DBGrid1CellClick(TColumn /*Column*/)
{
    // Every statement that fills the list has the stored content at this place.
    Memo_Info->SetText(ShownText(DBGrid1->Fields(Records::ContentField).AsString()));
    // The hits are found in the text as the memo holds it: it keeps a CR LF
    // as one line break.
    if (!HitTerm.isEmpty())
        HighlightRuns(*Memo_Info, SearchHits(Memo_Info->Text(), HitTerm));
}
