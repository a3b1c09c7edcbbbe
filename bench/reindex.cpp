// "Indeksiranje" over a sample year in which one line in a hundred was deleted, so that every
// table of lines has its gaps closed: the whole run, both databases, and how often the progress
// was told (the bar's moves and the repaints between them).
#include "books/tools/reindex.h"
#include "bench/figures.h"
#include "books/sample/sample.h"
#include "books/setup/installation.h"
#include "store/installation.h"
#include "store/sqlite.h"

#include <QTemporaryDir>
#include <chrono>

namespace zop::bench {

namespace {

std::vector<Figure> measure(std::int64_t movements) {
    QTemporaryDir dir;
    store::Installation installation(dir.path());
    books::setup::Options fresh;
    fresh.year = books::sample::defaultDataFolder();
    fresh.report = [](const QString&) {};
    books::setup::createInstallation(dir.path(), fresh);
    const std::int64_t made = books::sample::addSample(installation, fresh.year, movements).movements;
    auto c = installation.connect(dir.filePath(fresh.year));
    for (const char* table : {"dobaarti", "prevarti", "malodnev", "revearti", "konsarti", "prevproi"})
        c->exec(("DELETE FROM main." + std::string(table) + " WHERE rowid % 100 = 7").c_str());
    int told = 0;
    books::tools::ReindexCalls calls;
    calls.progress = [&](int, int) { ++told; };
    const auto start = std::chrono::steady_clock::now();
    const books::tools::ReindexResult r = books::tools::reindex(*c, calls);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char note[160];
    std::snprintf(note, sizeof note, "%d tables, %d progress calls; target <= 15 s at 1,000,000", r.packed,
                  told);
    return {{"re-indexing, " + std::to_string(made) + " movements", s, "s", note}};
}

const Registration quick("reindex", [] { return measure(100000); });
const Registration large(
    "reindex-1000000", [] { return measure(1000000); }, false);

} // namespace

} // namespace zop::bench
