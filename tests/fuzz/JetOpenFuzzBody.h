#pragma once
// One fuzz input opened as a Jet 4.0 database through the provider, the way the
// program uses it: the list statements and a keyword search, every field of
// every row read. Shared by the fuzzer and the regression test.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzbody {

struct JetOpenOutcome {
    bool loaded = false;   // the connection opened: the provider accepted the file
    bool refused = false;  // an EDatabaseError ended the run: an error the program reports
    std::string problem;   // a broken invariant; empty when all hold
};

// Writes the input to a private temporary file and opens it. A refusal is a
// normal outcome; any other exception, or results that disagree, is a problem.
JetOpenOutcome OpenJetInput(const std::uint8_t* data, std::size_t size);

// Kept inputs once broke the provider. Each must now be refused, at connecting
// or when the damaged row or long value is read, or, where the damage is only
// in a value, be accepted and read whole.
std::string CheckJetInputIsRefused(const std::uint8_t* data, std::size_t size);
std::string CheckJetInputOpens(const std::uint8_t* data, std::size_t size);

}  // namespace fuzzbody
