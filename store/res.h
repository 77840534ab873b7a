#pragma once
// The embedded database's working copy: writing a linked resource out to a file,
// the copy's path in its folder, and the rule by which the copy is deleted.

#include <QString>

#include <stdexcept>

// Errors of the resource stream; the text says what failed and where.
class EStreamError : public std::runtime_error {
public:
    explicit EStreamError(const QString& message);
};
class EResNotFound : public EStreamError {
    using EStreamError::EStreamError;
};
class EFCreateError : public EStreamError {
    using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
    using EStreamError::EStreamError;
};

// Writes the resource (name, type; matched without regard to case) to fileName
// in one write straight from the linked bytes, replacing any file there, with
// exclusive access while it is written. Throws EResNotFound, EFCreateError
// (including a file that somebody holds open) or EWriteError (short write).
// A file so written is noted as the program's own (WrittenCopies.h), so that
// its reader can tell a page changed from outside; deleting it forgets that.
void ExtractResourceToFile(const QString& resourceName, const QString& resourceType, const QString& fileName);

// The working copy's path in folder (the Windows folder's stand-in). A folder
// that could not be named makes the step fail instead of pointing at the
// file-system root: throws std::runtime_error for an empty folder.
QString WorkingCopyIn(const QString& folder);

// The delete rule: delete the file by name; if that fails and the name is a
// link to a directory, remove the link instead. Any other failure is silent:
// the last error of the failed delete is restored and nothing is raised.
void DeleteWorkingCopy(const QString& fileName);
