#pragma once
// Files the program wrote from bytes it holds for its whole run (its linked
// database), so that a reader of one can compare what it reads with what was
// written: the working copy is the program's own, and a page of it changed
// from outside is damage, never other rows.

#include <QString>

#include <cstddef>
#include <optional>

struct WrittenBytes {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// fileName now holds bytes, which outlive every reader of it.
void NoteWrittenCopy(const QString& fileName, WrittenBytes bytes);
// fileName is gone, or holds something else.
void ForgetWrittenCopy(const QString& fileName);
// What the program wrote to fileName, if it did.
std::optional<WrittenBytes> WrittenCopyOf(const QString& fileName);
