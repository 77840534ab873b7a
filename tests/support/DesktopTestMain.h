#pragma once
// The private desktop of a test binary that watches the program from outside:
// made before the first test, connected to over AT-SPI, gone after the last.

#include "PrivateDesktop.h"

const PrivateDesktop& TestDesktop();
