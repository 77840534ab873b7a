#include "Unit1.h"

#include "Records.h"
#include "ShownText.h"

void TForm1::DBGrid1CellClick(TColumn /*Column*/)
{
    // Every statement that fills the list has the stored content at this place.
    Memo_Info->SetText(ShownText(DBGrid1->Fields(Records::ContentField).AsString()));
}
