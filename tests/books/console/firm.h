/*
 * Builds a real installation in a temporary folder and opens one connection, which the station and
 * the tests' own SQL share. SetUp keeps a fixed order: folder, installation, connection, rows,
 * station, login. The members are declared in that order too, so the station is destroyed before
 * the prompts, connection and installation it was built on.
 */
#pragma once
// A fresh installation per test, as zop-setup makes it, with two articles and a clerk besides the
// administrator, and a station logged in on it.
#include "books/setup/installation.h"
#include "books/station.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "support/expected_prompts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace zop::books::test {

class FirmTest : public ::testing::Test {
protected:
    void SetUp() override {
        setup::Options o;
        o.password = QStringLiteral("skrivno");
        o.year = QStringLiteral("2026");
        setup::createInstallation(dir.path(), o);
        installation = std::make_unique<store::Installation>(dir.path());
        c = installation->connect(data());
        // Amounts go in as whole numbers without the decimal point: pcena_ar 1250 is 12.50, 99 is
        // 0.99, and rabat 1000 is 10 %.
        c->exec("INSERT INTO sifranti.arti (sif_ar, naz_ar, pcena_ar, mpcena_ar, sta_ar, rabat) "
                "VALUES ('A1', 'Čaj zeleni', 1250, 1525, 10500, 0), ('A2', 'Šivanka', 99, 121, 0, 1000)");
        c->exec(
            "INSERT INTO sifranti.upor (sif_up, naz_up, ges_up, sto_up) VALUES ('2', 'Prodajalka', 'x', 1)");
        station = std::make_unique<Station>(*installation, data(), *c, prompts);
        logIn(5);
    }
    QString data() const { return dir.path() + QStringLiteral("/2026"); }
    void logIn(int level) { station->logIn({QStringLiteral("1"), QStringLiteral("Test"), level}); }
    // First column of the first row; a query without rows gives a null string, which compares
    // equal to an empty text.
    QString one(const char* sql) {
        store::Statement st = c->prepare(sql);
        return st.step() ? st.text(0) : QString();
    }

    QTemporaryDir dir;
    std::unique_ptr<store::Installation> installation;
    std::unique_ptr<store::Connection> c;
    zop::testing::ExpectedPrompts prompts;
    std::unique_ptr<Station> station;
};

} // namespace zop::books::test
