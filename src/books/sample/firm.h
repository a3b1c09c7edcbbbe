#pragma once
// The sample firm's code lists, kept in memory while its year of trade is written: the articles
// carry their live stock and prices as the documents leave them.
#include "books/sample/catalogue.h"
#include "books/sample/random.h"
#include "core/decimal.h"
#include "store/row.h"

#include <QHash>
#include <map>
#include <vector>

namespace zop::store {
class Connection;
class Table;
} // namespace zop::store

namespace zop::books::sample {

struct Component {
    int article;
    Decimal perUnit;
};

// What the generator knows of an article beside its row.
struct Stocking {
    GoodsKind kind = GoodsKind::Pieces;
    int weight = 1;              // how often it sells, relative to the others
    int supplier = -1;           // partner index
    Decimal orderQuantity;       // what a reorder asks for
    bool ordered = false;        // an order is on its way
    std::vector<Component> bill; // a composite article's bill of materials
};

struct User {
    QString code, name;
    int level;
};

struct Firm {
    int year = 2001;
    int decimals = 2; // totals are rounded to these, as the settings say
    QDate firstDay, lastDay;

    std::vector<store::Row> articles; // in code order
    std::vector<Stocking> stocking;
    std::vector<store::Row> partners;
    std::vector<int> suppliers, consignors, customers, people; // partner indexes
    std::map<QString, Decimal> rates;                          // tax code -> rate
    std::vector<User> users;
    std::vector<QString> cardCodes;
    std::vector<int> sellable, services; // article indexes

    Decimal rateOf(const store::Row& article) const;
    const User& user(int level) const;
};

// The quantity tiers of an article that has them, from its retail price: 5 % off from 10 units,
// 10 % off from 50.
void priceTiers(store::Row& article);

// Writes the code lists (not the articles, which the year changes) and returns the firm.
// `movements` sizes the assortment and the stock levels.
Firm makeFirm(store::Connection& c, Random& random, std::int64_t movements, int year);
// The articles as the year left them.
void writeArticles(store::Connection& c, const Firm& firm);
// The company's data in the one settings row, beside the folders and switches that set-up wrote.
void writeCompany(store::Table& settings, const Firm& firm);
// The chart of accounts, and the ledger's synthetic accounts it ties to where the ledger is there.
void writeChart(store::Connection& c, const QDate& day);
// The settings' invoice and work-order accounts, from that chart, where none is set.
void chooseLedgerAccounts(store::Row& settings);

} // namespace zop::books::sample
