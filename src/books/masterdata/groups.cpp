/*
 * Passes a group's discount on to its articles and recomputes the prices that depend on it. The
 * tax rates are read once into a map and then looked up article by article while a cursor walks
 * the group.
 */
#include "books/masterdata/groups.h"

#include "books/masterdata/prices.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/cursor.h"
#include "store/workspace.h"

namespace zop::books {

TaxRates::TaxRates(store::Workspace& workspace) {
    workspace.open(tables::davk).forEach([this](const store::Row& r) {
        // Codes are trimmed here and again on lookup, so column padding does not matter; of two
        // equal codes the later row wins.
        rates_[r[col::sif_da].trimmed()] = r[col::stopnja_da];
    });
}

Decimal TaxRates::of(const QString& code) const {
    auto it = rates_.find(code.trimmed());
    // With the rate 0, withoutVat leaves the gross price unchanged.
    return it == rates_.end() ? Decimal() : it->second;
}

Decimal TaxRates::of(const store::Row& article) const {
    return of(article[col::sif_da]);
}

void reprice(store::Row& article, const Decimal& rate) {
    // Set directly and not through followWebPrice, which would skip an article with akcija_ar set.
    article.set(col::webcena_ar, webPrice(article));
    article.set(col::pcena_ar, withoutVat(article[col::mpcena_ar], rate));
}

namespace {

// The group's articles, read by key in the cursor's order; the cursor ends with no filter, on its first row.
template <class F> void eachOfGroup(store::Cursor& articles, const QString& group, F change) {
    articles.clearWhere().where(col::sif_gr, store::Condition::Eq, group);
    // The changes passed in leave sif_gr alone, so an edited article still matches the filter
    // during the walk.
    for (bool on = articles.first(); on; on = articles.next())
        articles.edit(change);
    articles.clearWhere();
}

} // namespace

void pushGroupDiscount(store::Cursor& articles, const QString& group, const Decimal& discount) {
    eachOfGroup(articles, group, [&](store::Row& a) { takeGroupDiscount(a, discount); });
}

void pushGroupDiscount(store::Cursor& articles, const QString& group, const Decimal& discount,
                       const TaxRates& rates) {
    eachOfGroup(articles, group, [&](store::Row& a) {
        takeGroupDiscount(a, discount);
        // The rate is looked up for each article, since articles of one group can carry different
        // tax codes.
        a.set(col::pcena_ar, withoutVat(a[col::mpcena_ar], rates.of(a)));
    });
}

} // namespace zop::books
