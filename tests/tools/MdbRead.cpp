/*
 * Opens a database through libmdb and copies table names, or one table's definition and rows, into
 * plain values that outlive the library's handles. readTable loads the catalog, finds the table by
 * name, reads its columns and indexes and then walks the rows, taking the stored bytes of each
 * value and following long values to their end. Each call opens and closes the file itself, so
 * calls share no state. The decoders turn such bytes into text or numbers and need no open file.
 */
#include "MdbRead.h"

#include <glib.h>
#include <mdbtools.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace testmdb {
namespace {

struct HandleCloser {
    void operator()(MdbHandle* h) const { mdb_close(h); }
};
using Handle = std::unique_ptr<MdbHandle, HandleCloser>;

struct TableFree {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
using TablePtr = std::unique_ptr<MdbTableDef, TableFree>;

// The catalog must be loaded before a table can be looked up by name. The handle is owned from the
// start, so a throw here still closes the file.
Handle open(const std::string& file)
{
    Handle h(mdb_open(file.c_str(), MDB_NOFLAGS));
    if (!h)
        throw std::runtime_error("libmdb cannot open " + file);
    if (!mdb_read_catalog(h.get(), MDB_TABLE))
        throw std::runtime_error("libmdb cannot read the catalog");
    return h;
}

MdbColumn* column(MdbTableDef* t, unsigned i)
{
    return static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
}

std::string longValueBytes(MdbHandle* mdb, MdbColumn* col, const MdbField& f)
{
    if (f.siz < MDB_MEMO_OVERHEAD)
        throw std::runtime_error("long value header cut short");
    char header[MDB_MEMO_OVERHEAD];
    // f.value points into libmdb's page buffer, so the header is copied out before more pages are
    // read.
    std::memcpy(header, f.value, sizeof header);
    std::string chunk(8192, '\0');
    // libmdb puts each piece where bind_ptr points and returns its length; a length of 0 ends the
    // value.
    col->bind_ptr = chunk.data();
    std::string out;
    std::size_t len = mdb_ole_read(mdb, col, header, chunk.size());
    out.append(chunk.data(), len);
    while ((len = mdb_ole_read_next(mdb, col, header)) != 0)
        out.append(chunk.data(), len);
    // chunk ends with this function, and a pointer left bound would make the next row fetch write
    // into freed memory.
    col->bind_ptr = nullptr;
    return out;
}

// The current row, cracked again from the page libmdb just read.
std::vector<Cell> crackCurrentRow(MdbHandle* mdb, MdbTableDef* t)
{
    int start = 0;
    std::size_t size = 0;
    // Fetching has already moved cur_row on to the next row, hence the -1.
    if (mdb_find_row(mdb, static_cast<int>(t->cur_row) - 1, &start, &size) != 0)
        throw std::runtime_error("libmdb cannot find the current row");
    std::vector<MdbField> fields(t->num_cols);
    // The mask removes the flag bits that share the slot with the row's offset.
    if (mdb_crack_row(t, start & 0x1FFF, size, fields.data()) < 0)
        throw std::runtime_error("row does not crack");
    std::vector<Cell> cells(t->num_cols);
    for (const MdbField& f : fields) {
        MdbColumn* col = column(t, static_cast<unsigned>(f.colnum));
        // Cells are placed by the column's own number; at() throws if that number is out of range.
        Cell& c = cells.at(static_cast<std::size_t>(col->col_num));
        c.null = f.is_null != 0;
        if (c.null)
            continue;
        const bool longValue = col->col_type == MDB_MEMO || col->col_type == MDB_OLE;
        c.raw = longValue ? longValueBytes(mdb, col, f)
                          : std::string(static_cast<const char*>(f.value), static_cast<std::size_t>(f.siz));
    }
    return cells;
}

}  // namespace

std::vector<std::string> userTableNames(const std::string& file)
{
    Handle h = open(file);
    std::vector<std::string> names;
    for (unsigned i = 0; i < h->num_catalog; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(h->catalog, i));
        if (e->object_type == MDB_TABLE && !mdb_is_system_table(e))
            names.emplace_back(e->object_name);
    }
    return names;
}

Table readTable(const std::string& file, const std::string& name)
{
    Handle h = open(file);
    // Declared after the handle, so it is freed first, while the database it belongs to is still
    // open.
    TablePtr t(mdb_read_table_by_name(h.get(), const_cast<gchar*>(name.c_str()), MDB_TABLE));
    if (!t)
        throw std::runtime_error("libmdb cannot read table " + name);
    mdb_read_columns(t.get());
    mdb_read_indices(t.get());
    Table out;
    out.definitionRowCount = t->num_rows;
    out.definitionPage = static_cast<std::uint32_t>(t->entry->table_pg);
    for (unsigned i = 0; i < t->num_cols; ++i) {
        const MdbColumn* c = column(t.get(), i);
        out.columns.push_back({c->name, c->col_type, c->col_size, c->is_long_auto != 0});
    }
    for (unsigned i = 0; i < t->num_idxs; ++i) {
        const auto* idx = static_cast<MdbIndex*>(g_ptr_array_index(t->indices, i));
        Index x{idx->name, idx->index_type, idx->flags, {}, idx->first_pg};
        for (unsigned k = 0; k < idx->num_keys; ++k)
            x.keyColumns.push_back(idx->key_col_num[k]);
        out.indexes.push_back(x);
    }
    // Fetching starts from wherever the table stands, so it is set to the first row before the
    // loop.
    mdb_rewind_table(t.get());
    while (mdb_fetch_row(t.get()))
        out.rows.push_back(crackCurrentRow(h.get(), t.get()));
    return out;
}

std::u16string decodeJetText(const std::string& raw)
{
    std::u16string out;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(raw[i]); };
    const bool compressed = raw.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE;
    if (!compressed) {
        // A last odd byte is ignored, as it makes no whole UTF-16 unit.
        for (std::size_t i = 0; i + 1 < raw.size(); i += 2)
            out.push_back(static_cast<char16_t>(byte(i) | byte(i + 1) << 8));
        return out;
    }
    // After the mark FF FE the text starts with one byte per character, and each zero byte
    // switches between one and two. FF FE 41 00 4B 4E 00 42 gives "A", U+4E4B and "B".
    bool narrow = true;
    for (std::size_t i = 2; i < raw.size();) {
        if (byte(i) == 0) {
            narrow = !narrow;
            ++i;
        } else if (narrow) {
            out.push_back(byte(i++));
        } else if (i + 1 < raw.size()) {
            out.push_back(static_cast<char16_t>(byte(i) | byte(i + 1) << 8));
            i += 2;
        } else {
            // A single byte left in two-byte mode makes no character; without leaving here, i
            // would never advance.
            break;
        }
    }
    return out;
}

std::int32_t decodeLong(const std::string& raw)
{
    // Little-endian, with missing bytes taken as zero. Unsigned until the end, so that FF FF FF FF
    // becomes -1 without a signed shift.
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4 && i < raw.size(); ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(raw[i])) << (8 * i);
    return static_cast<std::int32_t>(v);
}

}  // namespace testmdb
