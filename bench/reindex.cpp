// "Indeksiranje" over a sample year in which one line in a hundred was deleted, so that every
// table of lines has its gaps closed: the whole run, both databases, and how often the progress
// was told (the bar's moves and the repaints between them).
#include "books/tools/reindex.h"
#include "bench/figures.h"
#include "bench/sample_installation.h"
#include "store/installation.h"
#include "store/sqlite.h"

#include <chrono>

namespace zop::bench {

namespace {

std::vector<Figure> measure() {
    const SampleInstallation sample;
    auto c = sample.connect();
    for (const char* table : {"dobaarti", "prevarti", "malodnev", "revearti", "konsarti", "prevproi"})
        c->exec(("DELETE FROM main." + std::string(table) + " WHERE rowid % 100 = 7").c_str());
    int told = 0;
    books::tools::ReindexCalls calls;
    calls.progress = [&](int, int) { ++told; };
    const auto start = std::chrono::steady_clock::now();
    const books::tools::ReindexResult r = books::tools::reindex(*c, calls);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char note[160];
    std::snprintf(note, sizeof note, "%d tables, %d progress calls", r.packed, told);
    return {{"re-indexing", s, "s", note, 15, false, 1000000}};
}

const Registration registered("reindex", measure);

} // namespace

} // namespace zop::bench
