#include "Unit1.h"

void TForm1::Button_SearchClick(TObject* /*Sender*/) {}
