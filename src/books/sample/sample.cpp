/*
 * Fills a data folder with the sample firm, drawing every choice from one seeded random source.
 * The firm is made first, the year then trades with it and changes its articles in memory, and
 * only afterwards are the articles and the document counters written. That order matters, because
 * both are final only when the year is over.
 */
#include "books/sample/sample.h"

#include "books/sample/firm.h"
#include "books/sample/year.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/installation.h"

#include "store/sqlite.h"
#include "store/table.h"
#include <QFileInfo>

namespace zop::books::sample {

QString defaultDataFolder() {
    return QStringLiteral("2001");
}

namespace {

void setCounters(store::Connection& c, const std::map<QString, std::int64_t>& numbers) {
    store::Statement update = c.prepare("UPDATE main.stev SET sif_dok = ?1 WHERE sif_tip = ?2");
    store::Statement add = c.prepare("INSERT INTO main.stev (sif_tip, sif_dok) VALUES (?2, ?1)");
    for (const auto& [type, last] : numbers) {
        // Both statements number their parameters alike, so the same binding serves either; the
        // insert runs only for a type that has no row to update.
        update.bind(1, last).bind(2, type).run();
        if (c.changes() == 0) add.bind(1, last).bind(2, type).run();
    }
}

} // namespace

Report addSample(const store::Installation& installation, const QString& dataFolder, std::int64_t movements) {
    // A folder name that isn't a number converts to 0 and so falls back to the default year.
    int tradeYear = QFileInfo(dataFolder).fileName().toInt();
    if (tradeYear < 1990 || tradeYear > 2099) tradeYear = defaultDataFolder().toInt();
    auto c = installation.connect(dataFolder);
    // A big write: pages stay in memory until the one commit.
    for (const char* schema : {"main", "sifranti"})
        c->exec(QStringLiteral("PRAGMA %1.cache_size=-262144").arg(QLatin1String(schema)).toStdString());
    Random random(0x5a6f7053ULL ^ std::uint64_t(movements) ^ (std::uint64_t(tradeYear) << 40));
    store::Transaction tx(*c);
    auto settings = installation.open(*c, dataFolder, tables::poda);
    std::vector<store::Row> rows = settings->select({});
    Firm firm = makeFirm(*c, random, movements, tradeYear);
    // Has to happen before the year runs, since invoice and count totals are rounded with it.
    if (!rows.empty()) firm.decimals = int(rows.front()[col::nicle].toInt64());
    Year year(*c, random, firm, movements);
    year.run();
    writeArticles(*c, firm);
    setCounters(*c, year.counters());
    tx.commit();
    writeCompany(*settings, firm);
    return {year.movements(), int(firm.articles.size()), int(firm.partners.size())};
}

} // namespace zop::books::sample
