#pragma once
// Page 0: the database definition page with the Jet 4.0 signature and version.

#include "Bytes.h"
#include "Schema.h"

namespace jet {

void writeDatabaseHeader(Bytes& page, const DatabaseOptions& options);

}  // namespace jet
