// The stock engine and the rebuild on the sample year, against what the same run measures for a bare
// read of the rows the engine reads and a bare write of as many bytes as it writes; the engine's
// peak memory, and its time per movement, which the table's sizes show growing with the year or not.
#include "bench/figures.h"
#include "bench/measure.h"
#include "bench/sample_installation.h"
#include "books/stock/movements.h"
#include "books/stock/rebuild.h"

#include <QFile>
#include <QRegularExpression>
#include <chrono>
#include <malloc.h>
#include <stdexcept>
#include <unistd.h>

namespace zop::bench {

namespace {

using Clock = std::chrono::steady_clock;

// The sources with the columns the engine reads of them, headers and the article list included.
const char* const reads[] = {
    "SELECT sif_ar, sif_gr, skl_ar FROM sifranti.arti",
    "SELECT sif_dok, sif_ar, naz_ar, cena, rabat, pcena, kolicina, stopnja_da FROM zacearti",
    "SELECT sif_dok, sif_sm, datum_dok FROM invepart",
    "SELECT sif_dok, sif_ar, naz_ar, cena, mpcena, stopnja_da, prejem, izdaja FROM invearti",
    "SELECT sif_dok, sif_sm, datum_dok, sif_pp FROM prevpart",
    "SELECT sif_dok, sif_ar, naz_ar, cena, rabat, pcena, kolicina, stopnja_da FROM prevarti",
    "SELECT sif_dok, sif_sm, datum_dok FROM dobaproi",
    "SELECT sif_dok, sif_ar, naz_ar, cena, kolicina FROM prevproi",
    "SELECT sif_dok, sif_ar, naz_ar, sif_sm, datum_dok, cena, kolicina FROM dobaproi",
    "SELECT sif_dok, sif_sm, datum_dok, sif_pp FROM dobapart",
    "SELECT sif_dok, sif_ar, naz_ar, nab_cena, ncena, stopnja_da, cena, rabat, kolicina FROM dobaarti",
    "SELECT sif_dok, sif_sm, datum_dok FROM dobrpart",
    "SELECT sif_dok, sif_ar, naz_ar, cena, rabat, kolicina, skolicina, stopnja_da FROM dobrarti",
    "SELECT sif_dok, sif_sm, datum_dok FROM konspart",
    "SELECT sif_dok, sif_ar, naz_ar, cena, rabat, pcena, kolicina, stopnja_da FROM konsarti",
    "SELECT sif_dok, sif_ar, naz_ar, sif_sm, datum_dok, cena, rabat, kolicina, stopnja_da FROM malodnev",
    "SELECT sif_dok, sif_sm, datum_dok FROM revepart",
    "SELECT sif_dok, sif_ar, naz_ar, cena, rabat, kolicina, stopnja_da FROM revearti",
};

// Every value of every row stepped over and touched, nothing made of it.
double bareRead(store::Connection& c) {
    const auto start = Clock::now();
    std::int64_t touched = 0;
    for (const char* sql : reads) {
        store::Statement st = c.prepare(sql);
        const int n = st.columnCount();
        while (st.step())
            for (int i = 0; i < n; ++i)
                touched += st.isInteger(i) ? st.integer(i) : std::int64_t(st.utf8(i).size());
    }
    if (touched == 42) std::printf(" ");
    return secondsSince(start);
}

double bareWrite(const QString& path, std::int64_t bytes) {
    const auto start = Clock::now();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write beside TEMP.DBF");
    const QByteArray chunk(1 << 20, ' ');
    for (std::int64_t left = bytes; left > 0; left -= chunk.size())
        f.write(chunk.constData(), qMin<std::int64_t>(left, chunk.size()));
    f.flush();
    ::fsync(f.handle());
    f.close();
    const double s = secondsSince(start);
    QFile::remove(path);
    return s;
}

// Peak memory from here on: the kernel's high-water mark, set back to what is in use now.
void resetPeak() {
    malloc_trim(0); // what the sample's making freed goes back first
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}
double statusMegabytes(const char* field) { // VmHWM the peak, VmRSS now
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const auto m = QRegularExpression(QString::fromLatin1(field) + QStringLiteral(":\\s+(\\d+) kB"))
                       .match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() / 1024 : 0;
}

struct Run {
    std::int64_t movements;
    double read, engine, write, rebuild, peak, before;
    std::uint32_t rows;
};

Run measureYear() {
    const SampleInstallation sample;
    Run r{};
    r.movements = sample.movements();
    const QString data = sample.data();
    auto c = sample.connect();
    const books::stock::EngineFiles files{data + QStringLiteral("/TEMP.DBF"),
                                          data + QStringLiteral("/log.txt")};
    auto engine = [&] {
        const auto start = Clock::now();
        r.rows = books::stock::buildMovements(*c, files, books::stock::movements::all).rows;
        return secondsSince(start);
    };
    bareRead(*c); // the same warm cache for both
    engine();
    r.read = std::min(bareRead(*c), bareRead(*c));
    resetPeak();
    r.before = statusMegabytes("VmRSS");
    r.engine = engine();
    r.peak = statusMegabytes("VmHWM");
    r.engine = std::min(r.engine, engine());
    const std::int64_t bytes = QFile(files.temp).size();
    r.write = std::min(bareWrite(data + QStringLiteral("/bare.bin"), bytes),
                       bareWrite(data + QStringLiteral("/bare.bin"), bytes));
    const auto start = Clock::now();
    books::stock::rebuild(*c);
    r.rebuild = secondsSince(start);
    return r;
}

std::vector<Figure> measure() {
    const Run r = measureYear();
    const double bare = r.read + r.write;
    char note[160];
    std::snprintf(note, sizeof note, "read %.2f s + write %.2f s = %.2f s; %u rows", r.read, r.write, bare,
                  r.rows);
    return {{"stock engine", r.engine, "s", "TEMP.DBF included"},
            // Both targets are named for a year of a million movements.
            {"stock engine / (bare read + write)", r.engine / bare, "x", note, 1.5, false, 1000000},
            {"stock rebuild / stock engine", r.rebuild / r.engine, "x",
             "rebuild " + std::to_string(r.rebuild).substr(0, 5) + " s", 1},
            {"stock engine peak memory", r.peak, "MB",
             std::to_string(int(r.before)) + " MB of it before the run", 300, false, 1000000},
            {"stock engine per 1,000 movements", r.engine * 1000 / double(r.movements), "s",
             "in step with the year: the same at every size"}};
}

const Registration registered("stock", measure);

} // namespace

} // namespace zop::bench
