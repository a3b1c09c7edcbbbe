/*
 * Builds the rules of the inventory count once and shares them by reference. The shown total and
 * the stored one both go through counted, so they are rounded alike, and deleting a line reverses
 * its stock difference on the article.
 */
#include "books/documents/stock.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/settings.h"
#include "books/station.h"
#include "books/stock/count_line.h"
#include "books/stock/live_stock.h"
#include "store/cursor.h"
#include "store/installation.h"

namespace zop::books::documents {

namespace {

// The lines' amounts, rounded as the header stores them.
Decimal counted(const DocumentRows& d) {
    return stock::countTotal(d.lines.sum(col::znesek), totalDecimals(d.station.installation().poda()));
}

} // namespace

const DocumentKind& inventoryCount() {
    static const DocumentKind kind{
        .header = tables::invepart,
        .lines = tables::invearti,
        .linesKey = col::sif_dok,
        .counter = QStringLiteral("INVE"),
        .caption = QStringLiteral("Inventura št. "),
        .locks = {},
        .plan =
            [] {
                // Save takes the lines first, then the articles, and the header last.
                store::SavePlan plan;
                plan.order = {nameOf(tables::invearti), nameOf(tables::arti), nameOf(tables::invepart)};
                return plan;
            }(),
        .totals = {{QStringLiteral("Znesek SKUPAJ"), counted}},
        .storeTotals = [](const DocumentRows& d) { d.header.set(col::znesek, counted(d)); },
        // A stocked article gets back the quantity the line's difference moved.
        .takeBack =
            [](store::Cursor& article, const store::Row& line) {
                // A missing article, or one without stock, is left alone.
                if (article.atEnd() || !article[col::skl_ar]) return;
                // With 12 in prejem and 10 in izdaja the count added 2, so 2 are issued again; 8
                // against 10 gives -2 and returns 2.
                article.edit([&](store::Row& a) { stock::issue(a, line[col::prejem] - line[col::izdaja]); });
            },
    };
    return kind;
}

} // namespace zop::books::documents
