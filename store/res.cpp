#include "res.h"
// Placeholder until the working-copy code lands.
void ExtractResourceToFile(const QString&, const QString&, const QString&) {}
