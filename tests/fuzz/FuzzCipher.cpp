// libFuzzer entry: the content cipher and the code page conversions.

#include <sanitizer/common_interface_defs.h>

#include <cstdlib>

#include "CipherFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string problem = fuzzbody::CheckCipherInput(data, size);
    if (!problem.empty()) {
        __sanitizer_report_error_summary(problem.c_str());
        std::abort();
    }
    return 0;
}
