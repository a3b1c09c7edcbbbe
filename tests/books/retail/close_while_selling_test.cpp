// Day closes on two stations while two other processes keep selling: every line is in exactly one
// close, which reported the lines it stamped, or still open, and the book of issued invoices holds
// the takings of exactly the lines marked as handed over.
#include "books/console/firm.h"
#include "books/retail/day_close.h"
#include "books/transfers/takings.h"

#include <QProcess>
#include <map>
#include <mutex>
#include <thread>

namespace zop::books::retail::test {
namespace {

using CloseWhileSelling = books::test::FirmTest;

TEST_F(CloseWhileSelling, EveryLineIsInOneCloseOrOpenAndTheBookAddsUp) {
    std::vector<std::unique_ptr<QProcess>> tills;
    for (int seed : {1, 2}) {
        auto& p = tills.emplace_back(std::make_unique<QProcess>());
        p->start(QStringLiteral(ZOP_SELLER),
                 {dir.path(), data(), QStringLiteral("300"), QString::number(seed)});
        ASSERT_TRUE(p->waitForStarted());
    }
    std::mutex m;
    std::map<std::int64_t, size_t> reported; // close number -> lines its report held
    auto station = [&] {
        auto own = installation->connect(data());
        for (int i = 0; i < 12; ++i) {
            const std::int64_t n = closeDay(*own, QDate(2026, 3, 11));
            const size_t lines = closedBy(*own, n).rows.size();
            transfers::handOverTakings(*own);
            std::lock_guard<std::mutex> hold(m);
            EXPECT_TRUE(reported.emplace(n, lines).second) << "close " << n << " twice";
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
    };
    std::thread a(station), b(station);
    a.join();
    b.join();
    long sold = 0;
    for (auto& p : tills) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        sold += p->readAllStandardOutput().trimmed().toLong();
    }
    EXPECT_EQ(one("SELECT count(*) FROM malodnev"), QString::number(sold));
    EXPECT_EQ(reported.size(), 24u);
    // Each close holds exactly the lines its report held; no line was closed without a number.
    for (const auto& [n, lines] : reported)
        EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM malodnev WHERE sif_zak = %1").arg(n).toUtf8()),
                  QString::number(lines))
            << "close " << n;
    EXPECT_EQ(one("SELECT count(*) FROM malodnev WHERE zakljuc = 1 AND sif_zak = 0"), "0");
    EXPECT_EQ(one("SELECT count(*) FROM malodnev WHERE zakljuc = 0 AND (sif_zak <> 0 OR prenos_ir = 1)"),
              "0");
    EXPECT_NE(one("SELECT count(*) FROM malodnev WHERE prenos_ir = 1"), "0");
    EXPECT_EQ(one("SELECT total(promet) FROM ulb.knjigair"),
              one("SELECT total(znesek) FROM malodnev WHERE prenos_ir = 1"));
}

} // namespace
} // namespace zop::books::retail::test
