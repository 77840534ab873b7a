#include "Unit1.h"

void TForm1::DBGrid1CellClick(TColumn /*Column*/) {}
