#include "WriteCounter.h"

#include <sys/types.h>

// The linker's --wrap=write names these two; they cannot be named otherwise.
extern "C" ssize_t __real_write(int fd, const void* data, std::size_t size);  // NOLINT(bugprone-reserved-identifier)

namespace {
bool counting = false;
std::vector<std::size_t> calls;
}  // namespace

extern "C" ssize_t __wrap_write(int fd, const void* data, std::size_t size)  // NOLINT(bugprone-reserved-identifier)
{
    if (counting)
        calls.push_back(size);
    return __real_write(fd, data, size);
}

void WriteCounter::Start()
{
    calls.clear();
    counting = true;
}

std::vector<std::size_t> WriteCounter::Stop()
{
    counting = false;
    return calls;
}
