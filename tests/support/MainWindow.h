#pragma once
// The program's main window as a test judges it: found by its role and object
// name, then its caption on its own, so that a wrong caption is a failure of
// its own at once, not a window that never came.

#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <chrono>

// The main window shows, with the program's caption. No window fails with
// what the run showed (the run has then ended).
::testing::AssertionResult ShowsMainWindow(ProgramRun& program,
                                           std::chrono::seconds timeout = std::chrono::seconds(120));
// A run's main window showed, with the program's caption.
::testing::AssertionResult ShowedCaption(const RunOutcome& run);
