// Read and write speed of a 100,000-row free table, in rows per second.
#include "dbf/table.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zop;
using namespace zop::dbf;

namespace {

// Builds tables of generated rows in temporary folders and times appending, scanning, reading by
// number and rewriting them. The read and update benchmarks prepare their table before the timed
// loop, while the append benchmarks create theirs inside it, so folder and table creation count
// there. This row count sizes the tables, bounds the loops and feeds the rates, so all of them
// change together.
constexpr int rows = 100'000;

// The order matters: readEach fetches value 1, which is naz_ar, the second field.
const QList<FieldSpec> layout = {
    {QStringLiteral("sif_ar"), 'C', 13},      {QStringLiteral("naz_ar"), 'C', 30},
    {QStringLiteral("kolicina"), 'N', 19, 3}, {QStringLiteral("cena"), 'N', 19, 2},
    {QStringLiteral("datum_dok"), 'D'},       {QStringLiteral("knjizen"), 'L'},
    {QStringLiteral("sif_pp"), 'C', 10},      {QStringLiteral("znesek"), 'N', 19, 2},
};

// Every value depends only on i, so each run writes the same data. For i = 12345, kolicina is
// 86415 scaled by 3, or 86.415, and cena is 160485 scaled by 2, or 1604.85. The largest product,
// 99,999 * 91 = 9,099,909, fits an int; far more rows would need a wider type.
void fill(Record& r, int i) {
    r.set(u"sif_ar", QStringLiteral("%1").arg(i, 13, 10, QLatin1Char('0')));
    r.set(u"naz_ar", QStringLiteral("Čokolada mlečna %1 g").arg(i % 500));
    r.set(u"kolicina", Decimal::fromScaled(i * 7 % 100000, 3));
    r.set(u"cena", Decimal::fromScaled(i * 13 % 1000000, 2));
    // 2024 is a leap year, so offsets 0 to 365 stay within it.
    r.set(u"datum_dok", QDate(2024, 1, 1).addDays(i % 366));
    r.set(u"knjizen", i % 2 == 0);
    r.set(u"sif_pp", QStringLiteral("P%1").arg(i % 1000));
    r.set(u"znesek", Decimal::fromScaled(i * 91 % 10000000, 2));
}

// The local Table is destroyed on return, before the caller opens the path again. The caller's
// temporary folder must outlive every use of that path.
QString makeTable(const QString& dir, bool withMemo) {
    const QString path = dir + QStringLiteral("/TEMP.DBF");
    QList<FieldSpec> f = layout;
    if (withMemo) f.append({QStringLiteral("opombe"), 'M'});
    Table t = Table::create(path, f, Variant::FoxPro, CodePage::Cp1250,
                            {.access = Access::Exclusive, .durable = false});
    std::vector<Record> batch;
    batch.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        Record r = t.blank();
        fill(r, i);
        if (withMemo) r.set(u"opombe", QStringLiteral("Opomba k vrstici %1").arg(i));
        batch.push_back(std::move(r));
    }
    t.append(batch);
    return path;
}

void appendOneByOne(benchmark::State& state) {
    const bool durable = state.range(0) != 0;
    // Durable appends run over fewer rows; the rate below uses this same count, so both variants
    // remain comparable.
    const int count = durable ? 2'000 : rows;
    for (auto _ : state) {
        QTemporaryDir dir;
        Table t = Table::create(dir.filePath(QStringLiteral("TEMP.DBF")), layout, Variant::FoxPro,
                                CodePage::Cp1250, {.access = Access::Shared, .durable = durable});
        for (int i = 0; i < count; ++i) {
            Record r = t.blank();
            fill(r, i);
            t.append(r);
        }
    }
    // kIsRate divides the total by the elapsed time: 100,000 rows in 4 s show as 25,000 rows/s.
    state.counters["rows/s"] =
        benchmark::Counter(double(count) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void appendBatch(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir dir;
        makeTable(dir.path(), state.range(0) != 0);
    }
    state.counters["rows/s"] =
        benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void scanAll(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = makeTable(dir.path(), state.range(0) != 0);
    Table t = Table::open(path, {.readOnly = true});
    for (auto _ : state) {
        std::int64_t n = 0;
        t.scan([&](const Record& r) {
            // Fetching every field makes its conversion part of the cost, and DoNotOptimize keeps
            // the compiler from dropping the unused results.
            for (int i = 0; i < r.size(); ++i)
                benchmark::DoNotOptimize(r.value(i));
            ++n;
            return true;
        });
        // A scan that stopped early would otherwise pass for a fast one.
        if (n != rows) state.SkipWithError("rows lost");
    }
    state.counters["rows/s"] =
        benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void readEach(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = makeTable(dir.path(), false);
    Table t = Table::open(path, {.readOnly = true});
    // Record numbers start at 1, so the last row is number 100,000 itself.
    for (auto _ : state)
        for (std::uint32_t n = 1; n <= rows; ++n)
            benchmark::DoNotOptimize(t.read(n).value(1));
    state.counters["rows/s"] =
        benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void updateInPlace(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = makeTable(dir.path(), false);
    Table t = Table::open(path, {.durable = false});
    for (auto _ : state)
        for (std::uint32_t n = 1; n <= rows; ++n) {
            // The write takes no record number, so the record must be the one just read; its other
            // fields go back as they were.
            Record r = t.read(n);
            r.set(u"cena", Decimal(int(n)));
            t.write(r);
        }
    state.counters["rows/s"] =
        benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

// Each Arg reaches the function as state.range(0). Real time counts waiting for the disk, and the
// fixed iteration count stops the library from repeating a slow run.
BENCHMARK(appendOneByOne)
    ->ArgName("durable")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(appendBatch)
    ->ArgName("memo")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(scanAll)
    ->ArgName("memo")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
// These two take no Arg, so their functions must not ask for state.range(0).
BENCHMARK(readEach)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(updateInPlace)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
