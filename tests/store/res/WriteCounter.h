#pragma once
// Records the write(2) calls of the program's own code (linked with --wrap=write).

#include <cstddef>
#include <vector>

namespace WriteCounter {
void Start();
// Sizes asked for by each write call since Start.
std::vector<std::size_t> Stop();
}  // namespace WriteCounter
