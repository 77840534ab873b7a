#pragma once
// A private copy of a database file in a temporary folder, and the connection
// string the program builds for it.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

class DatabaseCopy {
public:
    explicit DatabaseCopy(const QString& source, const QString& fileName = QStringLiteral("_.dll"))
        : path_(dir_.filePath(fileName))
    {
        ok_ = dir_.isValid() && QFile::copy(source, path_)
              && QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    bool ok() const { return ok_; }
    const QString& path() const { return path_; }
    QString folder() const { return dir_.path(); }
    QString connectionString() const
    {
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=False").arg(path_);
    }

private:
    QTemporaryDir dir_;
    QString path_;
    bool ok_ = false;
};
