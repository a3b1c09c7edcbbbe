// What a Save of a big document costs: rows of receipt lines inserted through the table interface
// in one transaction, on a real file with a full sync, as a station writes them.
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/ddl.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace zop;
using namespace zop::store;

void insertLines(benchmark::State& state) {
    const int rows = int(state.range(0));
    QTemporaryDir dir;
    Connection c(dir.filePath("zop.dbc"), Connection::Open::Create);
    createTable(c, "main", tables::prevarti);
    SqliteTable lines(c, tables::prevarti);
    const QDate today(2026, 1, 1);
    for (auto _ : state) {
        Transaction tx(c);
        for (int i = 0; i < rows; ++i) {
            Row r = lines.blank(today);
            r.set(col::sif_dok, Decimal(i / 20 + 1));
            r.set(col::sif_ar, QString::number(100000 + i));
            r.set(col::naz_ar, QStringLiteral("Vijak M6 x 40 pocinkan, škatla"));
            r.set(col::kolicina, Decimal::mustParse("12.5"));
            r.set(col::cena, Decimal::mustParse("1.99"));
            r.set(col::znesek, Decimal::mustParse("24.88"));
            lines.insert(r);
        }
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(insertLines)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
