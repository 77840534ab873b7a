/*
 * Writes an input to a scratch database file, opens it through the ADO classes and reads its table
 * by three statements: whole rows, three named fields, and the search. OpenJetInput gathers the
 * outcome: a database error is a refusal, a normal end, while another exception or row counts that
 * disagree are a problem. The two Check functions turn the outcome into a verdict, one wanting a
 * refusal and the other a full read. Calls share the scratch file, so they must not overlap.
 */
#include "JetOpenFuzzBody.h"

#include <QString>
#include <QVariant>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <unistd.h>

#include "ado/ADODB.h"
#include "store/SearchText.h"
#include "store/ShownText.h"

namespace fuzzbody {
namespace {

const QString kListAll = QStringLiteral("Select * from data");
// The order counts: ReadAll passes the field at index 2, here 内容, to ShownText.
const QString kListFields = QStringLiteral("Select 编号,标题,内容 from data");

// A private folder for the database file, removed with the process.
class ScratchFile {
public:
    ScratchFile()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kelvaro-fuzz-XXXXXX";
        // mkdtemp writes the folder's real name over the X's, so it needs a buffer it may change.
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        folder_ = pattern;
        path_ = folder_ + "/data.mdb";
    }
    ~ScratchFile()
    {
        // The file goes first, as rmdir takes away nothing but an empty folder.
        std::remove(path_.c_str());
        ::rmdir(folder_.c_str());
    }
    // A copy's destructor would remove the folder while the original still uses it.
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& Write(const std::uint8_t* data, std::size_t size) const
    {
        // Truncated, so that no tail of a longer earlier input stays behind.
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            std::abort();
        return path_;
    }

private:
    std::string folder_;
    std::string path_;
};

struct Listing {
    int rows = 0;
    int fields = 0;
};

// Runs one statement and reads every field of every row, by row index and by
// walking the cursor.
Listing ReadAll(TADOQuery& query, const QString& statement)
{
    query.Close();
    query.SQL().Clear();
    query.SQL().Add(statement);
    query.Open();
    Listing listing{query.RecordCount(), query.FieldCount()};
    for (int row = 0; row < listing.rows; ++row) {
        for (int field = 0; field < listing.fields; ++field)
            (void)query.ValueAsString(row, field);
    }
    // The step limit ends the walk should a damaged file keep Eof from coming: 2 rows allow at
    // most 3 passes.
    for (int step = 0; !query.Eof() && step <= listing.rows; ++step) {
        for (int field = 0; field < listing.fields; ++field) {
            if (query.FieldIsNull(field) && !query.FieldAsString(field).isEmpty()) {
                // Ends up as a problem in OpenJetInput, where a database error would pass as a
                // refusal.
                throw std::logic_error("a NULL field reads as text");
            }
        }
        if (listing.fields >= 3)
            (void)ShownText(query.FieldAsString(2));
        if (query.MoveBy(1) == 0)
            break;
    }
    return listing;
}

std::string Compare(const Listing& all, const Listing& fields, const Listing& found)
{
    if (fields.fields != 3 || found.fields != 3)
        return "the named fields are not three";
    if (all.rows != fields.rows)
        return "Select * and the named fields count different rows";
    if (found.rows > all.rows)
        return "the search found more rows than the table has";
    return {};
}

}  // namespace

JetOpenOutcome OpenJetInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFile scratch;
    const QString path = QString::fromStdString(scratch.Write(data, size));
    JetOpenOutcome outcome;
    try {
        TADOConnection connection;
        connection.SetConnectionString(
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=False").arg(path));
        RegisterSearchFunctions(connection);
        connection.Open();
        // Stays true if a later read is refused, so loaded and refused can both be set.
        outcome.loaded = true;
        // Declared after the connection it points to, so it is destroyed first, also when a
        // statement throws.
        TADOQuery query;
        query.SetConnection(&connection);
        query.SQL().Add(kListAll);
        // ReadAll closes this and opens the same statement again, so reopening is tried too.
        query.Open();
        const Listing all = ReadAll(query, kListAll);
        const Listing fields = ReadAll(query, kListFields);
        // Set before ReadAll swaps in the search statement, so the value has to outlast that
        // change.
        query.SetParameter(QStringLiteral("pattern"), ContainingPattern(QStringLiteral("姓")));
        const Listing found = ReadAll(query, kSearchStatement);
        outcome.problem = Compare(all, fields, found);
        connection.Close();
    } catch (const EDatabaseError&) {
        outcome.refused = true;
    } catch (const std::exception& error) {
        outcome.problem = std::string("unexpected exception: ") + error.what();
    } catch (...) {
        outcome.problem = "unexpected exception of unknown type";
    }
    return outcome;
}

std::string CheckJetInputIsRefused(const std::uint8_t* data, std::size_t size)
{
    const JetOpenOutcome outcome = OpenJetInput(data, size);
    if (!outcome.problem.empty())
        return outcome.problem;
    // Damaged data read without an error fails here, though OpenJetInput itself reports no problem
    // for it.
    return outcome.refused ? "" : "the damaged file was read without an error";
}

std::string CheckJetInputOpens(const std::uint8_t* data, std::size_t size)
{
    const JetOpenOutcome outcome = OpenJetInput(data, size);
    if (!outcome.problem.empty())
        return outcome.problem;
    // Both flags are needed: a file that opened but was refused while being read has loaded set as
    // well.
    return outcome.loaded && !outcome.refused ? "" : "the file was refused";
}

}  // namespace fuzzbody
