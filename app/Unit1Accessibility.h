#pragma once
// What screen readers and keyboard users get from the main window: a name for
// every control that has no text of its own, and Tab that leaves the list and
// the memos instead of acting inside them.

class TForm1;

void MakeAccessible(TForm1& form);
