#pragma once
// Checks a Jet 4.0 file's structures before libmdb follows them, far enough to
// rule out the damage on which libmdb crashes, exits, loops or reads out of
// bounds (page 0, table definitions with their column descriptors, the usage
// maps that lead to a table's pages), and the row slots of the table's data
// pages, whose damage libmdb passes over with the row. Long values are not
// libmdb's business here (JetLongValue reads them with its own checks), nor
// are property blobs (the catalog is read without them).

#include <QString>

#include <cstddef>
#include <cstdint>

struct JetFileCheckResult {
    bool ok = false;
    QString problem;  // what is wrong, for diagnostics; empty when ok
};

// The file as a whole: size, signature, version, no page encoding, and the
// catalog's table definition on page 2.
JetFileCheckResult CheckJetFile(const unsigned char* data, std::size_t size);

// One table definition (with its continuation pages), its usage maps and the
// row slots of the data pages its used-pages map names.
JetFileCheckResult CheckJetTable(const unsigned char* data, std::size_t size, std::uint32_t tdefPage);
