#include "Unit1.h"

void TForm1::Button_CopyClick(TObject* /*Sender*/) {}

void TForm1::Button_WebClick(TObject* /*Sender*/) {}

void TForm1::Button_UpdataClick(TObject* /*Sender*/) {}

void TForm1::Label3Click(TObject* /*Sender*/) {}

void TForm1::Label15Click(TObject* /*Sender*/) {}

void TForm1::searchkeywordClick(TObject* /*Sender*/) {}

void TForm1::searchkeywordDblClick(TObject* /*Sender*/) {}
