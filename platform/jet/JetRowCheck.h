#pragma once
// Every row of a file's user tables decoded and every long value read whole,
// nothing of it kept: what a reader would meet that cannot be read, found
// before anyone reads it.

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

class JetPages;
class JetUserTables;

struct JetRowDamage {
    std::string table;    // its name
    std::size_t row = 0;  // from 0, in file order
    std::string what;
};

// tables and longValues are readers of the check's own, which it alone uses:
// so it may run on any thread beside other readers of the file. Long values
// are bounded together as statements bound them: their bytes never outgrow
// the file. Ends early, with what it found so far, once stop turns true.
std::vector<JetRowDamage> CheckJetRows(JetUserTables& tables, const JetPages& longValues,
                                       const std::atomic<bool>& stop);

// A damaged row as it is told: "data row 4: page 9, slot 3: row not readable".
std::string JetDamagePlace(const std::string& table, std::size_t row, const std::string& what);
