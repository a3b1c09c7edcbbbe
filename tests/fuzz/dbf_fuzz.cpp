// Feeds arbitrary bytes to the DBF and memo readers. An input is a table file, or "ZDBF", the
// table's length (4 bytes, little-endian), the table and then its memo file. Every outcome but a
// zop::Error is a fault.
#include "core/error.h"
#include "dbf/table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>

namespace {

// One folder serves all inputs of the process. It is made at the first call and removed at exit.
const QDir& workDir() {
    static QTemporaryDir dir;
    static const QDir d(dir.path());
    return d;
}

void put(const QString& path, const char* data, std::size_t size) {
    QFile f(path);
    // A file that cannot be written is a failure of the test's surroundings, so it stops the run
    // instead of passing as a handled input.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) abort();
    f.write(data, qint64(size));
}

// The values are thrown away; what counts is that each one gets decoded. The last record is also
// read by its number, apart from the scan.
void readEverything(const QString& path) {
    using namespace zop::dbf;
    Table t = Table::open(path, {.readOnly = true});
    t.scan([](const Record& r) {
        for (int i = 0; i < r.size(); ++i)
            r.value(i);
        return true;
    });
    if (t.recordCount() > 0) t.read(t.recordCount()).value(0);
}

// Appends a record taken from the damaged file itself, or a blank one if there is none. After that
// row 1 exists for certain, so it can be deleted and packed away.
void writeSomething(const QString& path) {
    using namespace zop::dbf;
    Table t = Table::open(path, {.access = Access::Exclusive, .durable = false});
    if (!t.format().writable()) return;
    Record r = t.recordCount() > 0 ? t.read(1) : t.blank();
    t.append(r);
    t.setDeleted(1, true);
    t.pack();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    std::size_t tableSize = size;
    const char* memo = nullptr;
    std::size_t memoSize = 0;
    if (size >= 8 && memcmp(bytes, "ZDBF", 4) == 0) {
        std::uint32_t n;
        memcpy(&n, bytes + 4, 4);
        // The length is cut to the bytes that are there: of 20 bytes, a length of 5 leaves a memo
        // of 7, and a length of 100 gives a table of 12 and an empty memo.
        tableSize = qMin<std::size_t>(n, size - 8);
        memo = bytes + 8 + tableSize;
        memoSize = size - 8 - tableSize;
        bytes += 8;
    }
    const QString path = workDir().filePath(QStringLiteral("F.DBF"));
    put(path, bytes, tableSize);
    // The memo is written under both extensions, so a table of either kind finds it. Without one,
    // both files are removed, or the result would depend on the previous input.
    for (const char* ext : {"F.FPT", "F.DBT"}) {
        const QString m = workDir().filePath(QString::fromLatin1(ext));
        if (memo)
            put(m, memo, memoSize);
        else
            QFile::remove(m);
    }
    // The second reading goes over what the writing left behind. An Error in one step skips the
    // rest.
    try {
        readEverything(path);
        writeSomething(path);
        readEverything(path);
    } catch (const zop::Error&) {
    }
    return 0;
}
