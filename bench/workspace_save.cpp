// What a receipt's Save costs through a workspace: a header and ten lines added, their ten articles
// looked up among 200,000 and their stock raised, then Save; against a bare SQLite commit of the
// same rows through prepared statements in one transaction. Both on the sample installation's files
// with a full sync, taken in turns in the same run, after the year's own receipts.
#include "bench/figures.h"
#include "bench/sample_installation.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/error.h"
#include "measure.h"
#include "store/ddl.h"
#include "store/sqlite.h"
#include "store/workspace_receipt.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <sqlite3.h>
#include <stdexcept>

namespace zop::bench {

namespace {

using namespace zop::store;
using Clock = std::chrono::steady_clock;

constexpr int articles = 200000;
constexpr int lines = 10;
constexpr int rounds = 60;

std::vector<QString> codes(Connection& c) {
    std::vector<QString> out;
    Statement st = c.prepare("SELECT sif_ar FROM sifranti.arti ORDER BY sif_ar");
    while (st.step())
        out.push_back(st.text(0));
    return out;
}

std::int64_t lastReceipt(Connection& c) {
    Statement st = c.prepare("SELECT coalesce(max(sif_dok), 0) FROM prevpart");
    st.step();
    return st.integer(0);
}

struct Line {
    QString article;
    Decimal quantity, price;
};

std::vector<Line> receipt(std::mt19937& random, const std::vector<QString>& codes) {
    std::vector<Line> out;
    for (int i = 0; i < lines; ++i)
        out.push_back({codes[std::uniform_int_distribution<size_t>(0, codes.size() - 1)(random)],
                       Decimal::fromScaled(std::uniform_int_distribution<int>(1, 20000)(random), 3),
                       Decimal::fromScaled(std::uniform_int_distribution<int>(100, 9999)(random), 2)});
    return out;
}

// The receipt window stays open from one document to the next, as a clerk keeps it.
void throughWorkspace(test::Receipt& r, std::int64_t number, const std::vector<Line>& document) {
    r.header.append([&](Row& h) {
        h.set(col::sif_dok, Decimal(number));
        h.set(col::sif_pp, "DOB1");
    });
    for (const Line& l : document)
        r.addLine(l.article, l.quantity, l.price);
    r.header.set(col::znesek, r.lines.sum(col::znesek));
    if (!r.save()) throw std::runtime_error("the Save met a conflict");
}

// The same rows with SQLite's own calls, nothing between: what the store cannot beat.
class Bare {
public:
    explicit Bare(Connection& c)
        : db_(c.handle()) {
        header_ = prepare("INSERT INTO prevpart (sif_dok, sif_pp, znesek) VALUES (?1, 'DOB1', ?2)");
        line_ = prepare(
            "INSERT INTO prevarti (sif_dok, sif_ar, kolicina, cena, znesek) VALUES (?1, ?2, ?3, ?4, ?5)");
        article_ = prepare("UPDATE sifranti.arti SET sta_ar = sta_ar + ?1, sta_nab = sta_nab + ?1, "
                           "vre_nab = vre_nab + ?2 WHERE sif_ar = ?3");
        average_ = prepare("UPDATE sifranti.arti SET povcena_ar = (vre_nab * 1000 + sta_nab / 2) / sta_nab "
                           "WHERE sif_ar = ?1 AND sta_nab <> 0");
    }
    ~Bare() {
        for (sqlite3_stmt* s : {header_, line_, article_, average_})
            sqlite3_finalize(s);
    }

    void save(std::int64_t number, const std::vector<Line>& document) {
        exec("BEGIN IMMEDIATE");
        Decimal total;
        for (const Line& l : document) {
            Decimal amount = (l.quantity * l.price).rounded(2);
            total += amount;
            QByteArray article = l.article.toUtf8();
            sqlite3_bind_int64(line_, 1, number);
            sqlite3_bind_text(line_, 2, article.constData(), int(article.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(line_, 3, l.quantity.scaledTo(3));
            sqlite3_bind_int64(line_, 4, l.price.scaledTo(2));
            sqlite3_bind_int64(line_, 5, amount.scaledTo(2));
            run(line_);
            sqlite3_bind_int64(article_, 1, l.quantity.scaledTo(3));
            sqlite3_bind_int64(article_, 2, amount.scaledTo(2));
            sqlite3_bind_text(article_, 3, article.constData(), int(article.size()), SQLITE_TRANSIENT);
            run(article_);
            sqlite3_bind_text(average_, 1, article.constData(), int(article.size()), SQLITE_TRANSIENT);
            run(average_);
        }
        sqlite3_bind_int64(header_, 1, number);
        sqlite3_bind_int64(header_, 2, total.scaledTo(2));
        run(header_);
        exec("COMMIT");
    }

private:
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return s;
    }
    void run(sqlite3_stmt* s) {
        if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(s);
    }
    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }

    sqlite3* db_;
    sqlite3_stmt *header_, *line_, *article_, *average_;
};

struct Medians {
    double workspace, bare;
};

// With `sync` off the disk drops out and what is left is the store's own work.
Medians run(bool sync) {
    const SampleInstallation sample(articles);
    auto c = sample.connect();
    const std::vector<QString> known = codes(*c);
    if (!sync)
        for (const char* off : {"PRAGMA main.synchronous=OFF", "PRAGMA sifranti.synchronous=OFF"})
            c->exec(off);
    Bare bare(*c);
    test::Receipt window(*c);
    std::mt19937 random(7);
    std::vector<double> workspace, direct;
    std::int64_t number = lastReceipt(*c);
    for (int i = 0; i < rounds; ++i) { // in turns, so that both meet the same disk and cache
        auto a = receipt(random, known), b = receipt(random, known);
        workspace.push_back(millisecondsOf([&] { throughWorkspace(window, ++number, a); }));
        direct.push_back(millisecondsOf([&] { bare.save(++number, b); }));
    }
    return {median(workspace), median(direct)};
}

std::vector<Figure> measure() {
    Medians full = run(true), off = run(false);
    const std::string of = "median of " + std::to_string(rounds);
    return {
        {"workspace save: 10 lines, their articles of 200,000", full.workspace, "ms", of + ", full sync"},
        {"bare SQLite commit of the same rows", full.bare, "ms", "prepared statements, one transaction"},
        {"workspace save against bare commit", full.workspace / full.bare, "x", "", 3},
        {"workspace save without waiting for the disk", off.workspace, "ms", of + ", synchronous off"},
        {"bare commit without waiting for the disk", off.bare, "ms", ""},
        {"workspace against bare, the store's own work", off.workspace / off.bare, "x", ""},
    };
}

const Registration registered("workspace-save", measure);

} // namespace

} // namespace zop::bench
