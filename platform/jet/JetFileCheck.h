#pragma once
// Checks a Jet 4.0 file's structures before libmdb follows them, far enough to
// rule out the damage on which libmdb crashes, exits, loops or reads out of
// bounds (page 0, table definitions with their column descriptors, the usage
// maps that lead to a table's pages), and the row slots of the table's data
// pages, whose damage libmdb passes over with the row. Long values are not
// libmdb's business here (JetLongValue reads them with its own checks), nor
// are property blobs (the catalog is read without them).
//
// The pages are asked for as the structures lead to them, and must stay valid
// while the check runs (in memory, or copied as they are asked for); the data
// pages are only peeked at. A file is checked without reading the pages of
// its long values.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

class JetPages;

// One of a table's data pages, and the rows on it that are not deleted.
struct JetDataPage {
    std::uint32_t number = 0;
    std::uint16_t rows = 0;
};

struct JetFileCheckResult {
    bool ok = false;
    QString problem;  // what is wrong, for diagnostics; empty when ok
    // CheckJetTable's: the table's pages that hold rows, in the order libmdb
    // reads them (the used-pages map's); their rows lie in slot order.
    std::vector<JetDataPage> pages;
};

// The file as a whole: size (in bytes), signature, version, no page encoding,
// and the catalog's table definition on page 2, whose data pages the result
// holds.
JetFileCheckResult CheckJetFile(const JetPages& file, std::size_t size);

// One table definition (with its continuation pages), its usage maps and the
// row slots of the data pages its used-pages map names.
JetFileCheckResult CheckJetTable(const JetPages& file, std::uint32_t tdefPage);

// One of the table's data pages again, as it is read for its rows: still the
// table's, its slots sound; liveSlots gets the slots of its rows that are not
// deleted, in order.
JetFileCheckResult CheckJetDataPage(const unsigned char* page, std::size_t number, std::uint32_t tdefPage,
                                    std::vector<std::uint16_t>& liveSlots);
