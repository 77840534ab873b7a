#pragma once
// The embedded database's working copy: writing a linked resource out to a file,
// and the rule by which the working copy is deleted.

#include <QString>

// Writes the resource (name, type; matched without regard to case) to fileName
// in one write, replacing any file there. Throws std::runtime_error.
void ExtractResourceToFile(const QString& resourceName, const QString& resourceType,
                           const QString& fileName);
