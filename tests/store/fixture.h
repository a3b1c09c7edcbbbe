#pragma once
// A fresh folder per test, with the year's database and the code lists attached as in a station.
#include "store/sqlite.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace zop::store::test {

class StoreTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // zop.dbc as main with sifranti.dbc attached, both made when missing.
    std::unique_ptr<Connection> station() {
        auto c = std::make_unique<Connection>(path("zop.dbc"), Connection::Open::Create);
        c->attach(path("sifranti.dbc"), "sifranti", Connection::Open::Create);
        return c;
    }
    static QString one(Connection& c, const QByteArray& sql) {
        Statement st = c.prepare({sql.constData(), size_t(sql.size())});
        return st.step() ? st.text(0) : QString();
    }

    QTemporaryDir dir;
};

} // namespace zop::store::test
