#pragma once
// The tools' common output file (tools/common/ToolOutput.h), under the name
// kelvaro-mkdb's callers know it by.

#include "ToolOutput.h"

namespace mkdb {

using tools::replaceFile;

}  // namespace mkdb
