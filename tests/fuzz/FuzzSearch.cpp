// libFuzzer entry: the search's folding, readings and hits.

#include <sanitizer/common_interface_defs.h>

#include <cstdlib>

#include "SearchFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string problem = fuzzbody::CheckSearchInput(data, size);
    if (!problem.empty()) {
        __sanitizer_report_error_summary(problem.c_str());
        std::abort();
    }
    return 0;
}
