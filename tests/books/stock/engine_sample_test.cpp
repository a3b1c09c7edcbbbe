// The stock engine and the rebuild over the sample firm's year: both count the same documents, so
// each stocked article's movements in TEMP add up to the quantity the rebuild leaves on hand.
#include "books/sample/sample.h"
#include "books/setup/installation.h"
#include "books/stock/movements.h"
#include "books/stock/rebuild.h"
#include "dbf/table.h"
#include "store/installation.h"
#include "store/sqlite.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace zop::books::stock {
namespace {

TEST(EngineOnTheSampleYear, AddsUpToWhatTheRebuildLeavesOnHand) {
    QTemporaryDir dir;
    setup::Options fresh;
    fresh.year = sample::defaultDataFolder();
    fresh.report = [](const QString&) {};
    setup::createInstallation(dir.path(), fresh);
    store::Installation installation(dir.path());
    sample::addSample(installation, fresh.year, 3000);
    auto c = installation.connect(dir.filePath(fresh.year));
    const EngineFiles files{dir.filePath(fresh.year + "/TEMP.DBF"), dir.filePath(fresh.year + "/log.txt")};
    buildMovements(*c, files, movements::stocked);
    rebuild(*c);

    std::map<QString, Decimal> moved;
    dbf::Table::open(files.temp).scan([&](const dbf::Record& r) {
        moved[r.text(u"sif_ar")] += r.number(u"prejem") - r.number(u"izdaja");
        return true;
    });
    std::map<QString, Decimal> onHand;
    store::Statement st =
        c->prepare("SELECT sif_ar, sta_ar FROM sifranti.arti WHERE skl_ar = 1 AND sta_ar <> 0");
    while (st.step())
        onHand[st.text(0)] = Decimal::fromStored(st.integer(1), 3);
    for (auto it = moved.begin(); it != moved.end();)
        it = it->second.isZero() ? moved.erase(it) : std::next(it);
    ASSERT_GT(onHand.size(), 50u);
    EXPECT_EQ(moved, onHand);
}

} // namespace
} // namespace zop::books::stock
