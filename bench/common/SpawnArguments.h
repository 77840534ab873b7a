#pragma once
// An argument or environment list as posix_spawn takes it: pointers into the
// strings, which must outlive them, ending in a null pointer.

#include <string>
#include <vector>

inline std::vector<char*> SpawnArguments(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}
