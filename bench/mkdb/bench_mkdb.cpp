// bench_mkdb [SOURCE.jsonl]: times building a Kelvaro database from a source
// as kelvaro-mkdb does (parse, convert, encipher, write the file) against reading it back with
// mdb-export, and prints the ratio write time / read-back time. Without a source
// it uses a synthetic one with the shipped shape: 1346 records, texts of 16 to
// 15680 hex digits, half of them at most about 400.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "KelvaroDatabase.h"
#include "KelvaroSettings.h"
#include "OutputFile.h"
#include "RecordSource.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 5;

// A fixed pseudo-random sequence (SplitMix64) so that every run measures the same data.
struct Sequence {
    std::uint64_t state = 0x4B656C7661726FULL;
    double next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return static_cast<double>((z ^ (z >> 31)) >> 11) / 9007199254740992.0;
    }
};

QByteArray syntheticSource()
{
    const QString surnames =
        QStringLiteral("王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘");
    const QString body = QStringLiteral("姓氏源流出自上古以国为氏望出某郡<br>");
    Sequence random;
    QByteArray out;
    for (int i = 0; i < 1346; ++i) {
        const int id = 21565 + i;
        const QString title =
            surnames.mid(static_cast<qsizetype>(random.next() * static_cast<double>(surnames.size())), 1);
        // Plain bytes: exponential around a median of about 200 (400 digits), capped at 7840 (15680 digits).
        const auto bytes =
            i % 400 == 7 ? 7840 : std::clamp(static_cast<int>(-std::log(1.0 - random.next()) * 290.0), 8, 7840);
        QString text;
        while (text.size() * 2 < bytes)
            text += body;
        text.truncate(bytes / 2);
        QByteArray line = "{\"id\": " + QByteArray::number(id) + ", \"title\": \"" + title.toUtf8() + "\", \"text\": ";
        line += id == 22713 ? QByteArray("null") : "\"" + text.toUtf8() + "\"";
        out += line + "}\n";
    }
    return out;
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// User + system CPU seconds of this process, or of its finished children.
double cpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    const auto s = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return s(u.ru_utime) + s(u.ru_stime);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Seconds of one write, done as kelvaro-mkdb does it: read, convert, encipher
// and write the pages as the records come.
double writeDatabase(const QByteArray& source, const QString& path)
{
    const Clock::time_point start = Clock::now();
    QBuffer buffer;
    buffer.setData(source);
    buffer.open(QIODevice::ReadOnly);
    mkdb::RecordReader records(buffer);
    const std::string error =
        mkdb::replaceFile(path, [&](int fd) { mkdb::writeKelvaroDatabase(records, KelvaroSettings::ContentKey, fd); });
    if (!error.empty())
        throw std::runtime_error(error);
    return seconds(Clock::now() - start);
}

bool exportDatabase(const QString& path)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("mdb-export"), {path, QStringLiteral("data")});
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QByteArray source;
    if (argc > 1) {
        QFile f(QString::fromLocal8Bit(argv[1]));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "bench_mkdb: cannot read %s\n", argv[1]);
            return 1;
        }
        source = f.readAll();
    } else {
        source = syntheticSource();
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    std::vector<double> writes;
    std::vector<double> reads;
    std::vector<double> writeCpu;
    std::vector<double> readCpu;
    try {
        for (int round = 0; round < kRounds; ++round) {
            const double selfBefore = cpuSeconds(RUSAGE_SELF);
            writes.push_back(writeDatabase(source, path));
            writeCpu.push_back(cpuSeconds(RUSAGE_SELF) - selfBefore);
            const double childrenBefore = cpuSeconds(RUSAGE_CHILDREN);
            const Clock::time_point t0 = Clock::now();
            if (!exportDatabase(path))
                return std::fputs("bench_mkdb: mdb-export failed\n", stderr), 1;
            reads.push_back(seconds(Clock::now() - t0));
            readCpu.push_back(cpuSeconds(RUSAGE_CHILDREN) - childrenBefore);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_mkdb: %s\n", e.what());
        return 1;
    }
    const double write = median(writes);
    const double read = median(reads);
    std::printf("database: %lld bytes, %s source\n", static_cast<long long>(QFile(path).size()),
                argc > 1 ? "given" : "synthetic");
    std::printf("write (median of %d): %.1f ms\n", kRounds, write * 1000.0);
    std::printf("mdb-export read-back (median of %d): %.1f ms\n", kRounds, read * 1000.0);
    std::printf("ratio write / read-back: %.3f (goal: below 1)\n", write / read);
    // On a shared machine wall time swings with the load; CPU time does less.
    std::printf("CPU time: write %.1f ms, mdb-export %.1f ms, ratio %.3f\n", median(writeCpu) * 1000.0,
                median(readCpu) * 1000.0, median(writeCpu) / median(readCpu));
    return 0;
}
