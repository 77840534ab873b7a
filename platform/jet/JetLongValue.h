#pragma once
// Long values (Memo, OLE) of a Jet 4.0 file: a 12-byte header in the row, the
// bytes inline after it, in one LVAL row, or in a chain of LVAL rows. Read
// here from the file's bytes with every page, row and chain step checked.

#include "jet/JetPages.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <optional>

struct RowSpan {
    const unsigned char* data;
    std::size_t size;
};

// The bytes of row `pointer` (page << 8 | slot) on a data page, or nothing if
// the page or slot does not exist or the slot's bounds are not sane. The span
// is valid until the next page is asked of file.
std::optional<RowSpan> FindDataRow(const JetPages& file, std::uint32_t pointer);

// The stored bytes of the long value whose row field is [field, field + size),
// or nothing when they cannot be read whole (unknown kind, missing row, a chain
// that loops or falls short of its header's length): the file is damaged.
std::optional<QByteArray> ReadLongValue(const JetPages& file, const unsigned char* field, std::size_t size);
