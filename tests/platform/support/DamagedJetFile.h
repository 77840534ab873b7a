#pragma once
// A small database from our writer, intact, for tests that damage copies of
// it: the Jet file check's (jet) and the provider's refusal (ado). It knows
// where its one user table's definition lies and writes little-endian fields.

#include "jet/JetFileCheck.h"
#include "jet/JetPages.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

constexpr qsizetype kPage = 4096;

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline quint32 le32(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return quint32{p[0]} | quint32{p[1]} << 8 | quint32{p[2]} << 16 | quint32{p[3]} << 24;
}

inline void putLe16(QByteArray& bytes, qsizetype at, unsigned value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

inline void putLe32(QByteArray& bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

inline JetFileCheckResult check(const QByteArray& bytes)
{
    const auto size = static_cast<std::size_t>(bytes.size());
    return CheckJetFile(JetPagesInMemory(reinterpret_cast<const unsigned char*>(bytes.constData()), size), size);
}

// Keeps libmdb's diagnostics about damaged pages out of the test log.
class QuietStderr {
public:
    QuietStderr() : saved_(::dup(2))
    {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::close(null);
    }
    ~QuietStderr()
    {
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

class DamagedJetFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        intact_ = readFile(QStringLiteral(PROVIDER_RECORDS_MDB));
        ASSERT_GT(intact_.size(), 8 * kPage);
        ASSERT_TRUE(check(intact_).ok) << check(intact_).problem.toStdString();
        userTdef_ = findUserTdef();
        ASSERT_GT(userTdef_, 2);
    }

    // The writer puts the one user table's definition after the catalog's.
    qsizetype findUserTdef() const
    {
        for (qsizetype page = 3; page < intact_.size() / kPage; ++page) {
            if (intact_.at(page * kPage) == 0x02
                && CheckJetTable(JetPagesInMemory(reinterpret_cast<const unsigned char*>(intact_.constData()),
                                                  static_cast<std::size_t>(intact_.size())),
                                 static_cast<std::uint32_t>(page))
                       .ok) {
                if (le32(intact_, page * kPage + 16) == 7)  // its row count
                    return page;
            }
        }
        return -1;
    }

    QByteArray intact_;
    qsizetype userTdef_ = -1;
};
