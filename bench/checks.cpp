// The posting check and the article-code replacement over the sample firm. The replacement renames
// the article with the most lines to a free code and back, each one transaction with its commit.
#include "bench/figures.h"
#include "bench/sample_station.h"
#include "books/transfers/code_replacement.h"
#include "books/transfers/posting_check.h"
#include "store/sqlite.h"

namespace zop::bench {

namespace {

// The article most lines of the year name.
QString busiest(store::Connection& c) {
    store::Statement st =
        c.prepare("SELECT sif_ar, count(*) FROM (SELECT sif_ar FROM dobaarti UNION ALL SELECT sif_ar FROM "
                  "prevarti UNION ALL SELECT sif_ar FROM malodnev) GROUP BY sif_ar ORDER BY 2 DESC LIMIT 1");
    return st.step() ? st.text(0) : QString();
}

std::vector<Figure> measure() {
    SampleStation sample;
    store::Connection& c = sample.connection();
    const QString file = sample.data() + QStringLiteral("/errors.txt");
    std::vector<double> checks;
    std::int64_t findings = 0;
    for (int round = 0; round < 3; ++round)
        checks.push_back(
            millisecondsOf([&] { findings = books::transfers::checkPostings(c, file).findings; }) / 1000);

    const QString code = busiest(c);
    std::vector<double> replacements;
    std::int64_t renamed = 0;
    {
        books::transfers::CodeReplacement r(c);
        for (int round = 0; round < 3; ++round) {
            replacements.push_back(millisecondsOf([&] { renamed = r.replace(code, "ZAMENJAVA").lines; }) /
                                   1000);
            replacements.push_back(millisecondsOf([&] { r.replace("ZAMENJAVA", code); }) / 1000);
        }
    }
    return {
        {"posting check", median(checks), "s", "median of 3, " + std::to_string(findings) + " findings", 2},
        {"article-code replacement", median(replacements), "s",
         "median of 6, " + std::to_string(renamed) + " lines renamed", 2},
    };
}

const Registration registered("checks", measure);

} // namespace

} // namespace zop::bench
