#pragma once
// Test-build hooks (compiled only with KELVARO_TEST_HOOKS, never shipped): let a
// test that starts the program as its own process see what a user sees, and
// damage the working copy between its write and its opening.
//
// KELVARO_TEST_DUMP=<mode> prints, one per line on stdout, every message-box
// text ("message: ..."), the caption, the status line, the list's row count
// and the detail text whenever they change, then "started" once the window
// shows. Modes:
//   quit         message boxes are printed, not shown; the window closes
//                (as by its close button) right after "started"
//   stay         message boxes are printed, not shown; the window stays open
//   interactive  message boxes are printed and shown as usual
//
// KELVARO_TEST_DAMAGE=<how> changes the freshly written working copy before
// the connection opens it:
//   truncate <size>            cut the file to size bytes
//   zero <offset> <length>     overwrite the range with zero bytes
//   flip <offset> <length>     invert every bit of the range
// A length of "end" runs to the end of the file. The outcome is printed as
// "damage: done" or "damage: failed ...".

#include <QString>

// Call once after the application object exists and before the main window
// is created.
void InstallTestHooks();

// Call right after the working copy is written.
void DamageWorkingCopyForTest(const QString& path);
