#pragma once
// What assistive technology gets from our controls where Qt's own picture of
// them would be wrong:
// - a data grid is a table of its shown columns only: a hidden column is not
//   there at all, cell by cell or otherwise, and the current row is the
//   selected one;
// - a label marked as a link is a link whose one action does what a click on
//   it does.

class TLabel;

// Before the first grid is asked for its accessible interface (the grid's
// constructor calls it); more calls do nothing.
void InstallAccessibleControls();

// The label reads as a link; activating it runs its OnClick as a click would.
void ExposeAsLink(TLabel* label);
