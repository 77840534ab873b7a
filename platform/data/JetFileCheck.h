#pragma once
// Checks a Jet 4.0 file's structure before libmdb sees it, far enough to rule
// out the damage on which libmdb crashes, loops or reads out of bounds.

#include <QString>

#include <cstddef>

struct JetFileCheckResult {
    bool ok = false;
    QString problem;  // what is wrong, for diagnostics; empty when ok
};

JetFileCheckResult CheckJetFile(const unsigned char* data, std::size_t size);
