/*
 * Lets a test compare what the table code reads with what python sees in the same file. runPython
 * returns the JSON object the script prints, asJson brings a Value to the same form, and PrintTo
 * shows both sides when EXPECT_EQ fails. Tests derive from TempDir, whose folder holds the files
 * both sides open.
 */
#pragma once
// Shared by the DBF tests: a temporary folder per test, the python reader and writer, values as text.
#include "dbf/table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// gtest finds PrintTo by argument-dependent lookup, so it has to stand in QJsonValue's own
// namespace. The array is there because a QJsonDocument takes only an array or an object.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QJsonValue& v, std::ostream* os) {
    *os << QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).toStdString();
}
QT_END_NAMESPACE

namespace zop::dbf::test {

inline QJsonObject runPython(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral(ZOP_SOURCE_DIR "/tests/dbf/pydbf.py")} + args);
    // EXPECT, not ASSERT: an ASSERT returns without a value, which this function cannot do. Output
    // that is not a JSON object gives an empty one.
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// The value as the python side writes it: numbers with the column's decimals, ISO dates.
inline QJsonValue asJson(const Value& v, int decimals) {
    return std::visit(
        [&](const auto& x) -> QJsonValue {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, QString>)
                return x;
            else if constexpr (std::is_same_v<T, Decimal>)
                return QString::fromStdString(x.toString(decimals));
            else if constexpr (std::is_same_v<T, QDate>)
                return x.isNull() ? QJsonValue() : x.toString(Qt::ISODate);
            else if constexpr (std::is_same_v<T, bool>)
                return x;
            else if constexpr (std::is_same_v<T, QDateTime>)
                return x.isNull() ? QJsonValue() : x.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
            else
                return QString::fromLatin1(x.toHex());
        },
        v);
}

class TempDir : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

} // namespace zop::dbf::test
