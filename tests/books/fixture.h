#pragma once
// A fresh folder per test holding an installation as older versions left it, and a station's
// connection to it.
#include "books/setup/installation.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "tables.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Failures show text, not UTF-16 units.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace zop::books::test {

class InstallationTest : public ::testing::Test {
protected:
    QString root() const { return dir.path(); }
    QString data() const { return dir.path() + QStringLiteral("/2026"); }
    store::Installation installation() const { return store::Installation(root()); }
    void makeOld() { setup::createOldInstallation(root(), QStringLiteral("2026")); }
    std::unique_ptr<store::Connection> connect() const {
        static const TableDef* const movements[] = {&tables::temp};
        return installation().connect(data(), movements);
    }

    // Every table, index and view of a database with every row, as text: equal means unchanged.
    static QString snapshot(store::Connection& c, const QString& schema);
    static QString one(store::Connection& c, const QString& sql);
    static QStringList column(store::Connection& c, const QString& sql); // the first column of every row

    QTemporaryDir dir;
};

} // namespace zop::books::test
