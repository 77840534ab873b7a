#pragma once
// Shell special folders by CSIDL number.

#include <QString>

// The only folder the program asks for. The Windows folder stands here for the
// user's private runtime folder ($XDG_RUNTIME_DIR, mode 0700).
inline constexpr int CSIDL_WINDOWS = 36;

// The folder's path without a trailing separator, or empty text when the folder
// cannot be named (unset, not a private directory of ours) or the CSIDL is not
// supported. Asks anew at every call.
QString ShellFolderPath(int csidl);
