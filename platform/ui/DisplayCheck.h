#pragma once
// Whether the platform Qt is going to take has a display to reach. Qt ends a
// program that cannot reach its display (abort, no word the user can act on);
// the program asks first and says how to get in instead.

// False when every platform QT_QPA_PLATFORM lists needs a display that is not
// there: xcb without DISPLAY, wayland without WAYLAND_DISPLAY naming a socket
// (a full path, or one in XDG_RUNTIME_DIR). With none chosen, Qt takes
// whichever of the two the session has. Platforms that need no display
// server (offscreen, minimal, vnc, ...) always have theirs.
bool DisplayReachable();
