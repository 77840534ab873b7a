// libFuzzer entry: a Jet 4.0 file opened and read through the provider.

#include <sanitizer/common_interface_defs.h>

#include <cstdlib>

#include "JetOpenFuzzBody.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzbody::JetOpenOutcome outcome = fuzzbody::OpenJetInput(data, size);
  if (!outcome.problem.empty()) {
    // Reported through the sanitizer's channel, which survives -close_fd_mask.
    __sanitizer_report_error_summary(outcome.problem.c_str());
    std::abort();
  }
  return 0;
}
