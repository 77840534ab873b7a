// The detail view: the clicked record's text, deciphered, beside the list.
#include "Unit1.h"

#include "store/Records.h"
#include "store/ShownText.h"

void TForm1::DBGrid1CellClick(TColumn /*Column*/)
{
    // Every statement that fills the list has the stored content at this place.
    try {
        showRecord(ShownText(DBGrid1->Fields(Records::ContentField).AsString()));
    } catch (const EDatabaseError& error) {
        // The text shown stays as it was, and the click is answered.
        showDamage({error.Detail()}, DamageNotice::EvenIfSaid);
    }
}
