#include "Unit_DESCrypt.h"
// Placeholder until the cipher lands.
std::string DecipherHexText(const std::string&, const std::string&) { return {}; }
std::string EncipherToHexText(const std::string&, const std::string&) { return {}; }
