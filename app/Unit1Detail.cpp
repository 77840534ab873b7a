#include "Unit1.h"

#include "ShownText.h"

void TForm1::DBGrid1CellClick(TColumn /*Column*/)
{
    // Field 2 is the stored content in every statement that fills the list.
    Memo_Info->SetText(ShownText(DBGrid1->Fields(2).AsString()));
}
