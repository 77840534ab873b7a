#pragma once
// Resources linked into the executable with Qt's resource system, stored
// uncompressed under ":/<TYPE>/<name>" (for instance the database as ":/MDB/_").

#include <QString>

#include <cstddef>
#include <optional>
#include <utility>

// A read-only view of a linked resource's bytes where they lie in the
// executable's image: nothing is copied, and nothing needs releasing beyond
// dropping the view.
class ResourceView {
public:
    ResourceView(const char* data, std::size_t size, QString path) : data_(data), size_(size), path_(std::move(path)) {}

    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    // The resource path as linked, e.g. ":/MDB/_".
    const QString& path() const { return path_; }

private:
    const char* data_;
    std::size_t size_;
    QString path_;
};

// Finds the resource of that name and type, both matched without regard to
// case. A resource stored compressed has no view without a copy and counts as
// not found, as does a folder of that name.
std::optional<ResourceView> FindResourceView(const QString& name, const QString& type);
