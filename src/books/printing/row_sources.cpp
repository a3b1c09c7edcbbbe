#include "books/printing/row_sources.h"

#include "books/purchasing/orders.h"
#include "books/sales/customer_order.h"
#include "books/sales/invoice.h"
#include "store/sqlite.h"
#include "store/stored.h"

#include <functional>

namespace zop::books::printing {

namespace {

using Read = std::function<PrintRows(store::Connection&, const RowRequest&)>;

struct NamedSource {
    const char* name;
    Read read;
};

// The rows of a query of our own under the request.
Read query(QString select) {
    return [select = std::move(select)](store::Connection& c, const RowRequest& r) {
        return selectRows(c, select, r.filter, r.order);
    };
}

// The same, only the rows that `keep` lets through.
Read keeping(QString select, std::function<bool(const store::Row&, const RowRequest&)> keep) {
    return [select = std::move(select), keep = std::move(keep)](store::Connection& c, const RowRequest& r) {
        PrintRows rows = selectRows(c, select, r.filter, r.order);
        std::erase_if(rows.rows, [&](const store::Row& row) { return !keep(row, r); });
        return rows;
    };
}

// A loan view with its loan's seller, for the seller's bound.
QString withSeller(const char* view) {
    return QStringLiteral("SELECT v.*, h.sif_up FROM %1 v JOIN revepart h ON h.sif_dok = v.sif_dok")
        .arg(QLatin1String(view));
}

// Paid is paid exactly, for a receipt as for an invoice.
bool unpaid(const store::Row& document, const RowRequest&) {
    return !sales::invoicePaid(document);
}

const std::vector<NamedSource>& sources() {
    static const std::vector<NamedSource> all = {
        {"REVEIZAR_UP", query(withSeller("REVEIZAR"))},
        {"REVEIZPP_UP", query(withSeller("REVEIZPP"))},
        {"REVEIZDO_UP", query(withSeller("REVEIZDO"))},
        // The lines of customer orders still to deliver, with the user of their order.
        {"PREJIZ", [](store::Connection& c,
                      const RowRequest& r) { return sales::openOrderLines(c, r.filter, r.order); }},
        // The lines of purchase orders still to come.
        {"NAROIZ", query(purchasing::openOrderLines())},
        {"RACUIZDO", query(sales::invoicesWithTerms())},
        {"RACUPLAC", keeping(sales::invoicesWithTerms(), unpaid)},
        {"RACUOPOM", keeping(sales::invoicesWithTerms(),
                             [](const store::Row& invoice, const RowRequest& r) {
                                 return sales::invoiceOverdue(invoice, r.today);
                             })},
        // Receipts not paid exactly, in number order.
        {"PREVPLAC", keeping(QStringLiteral("SELECT * FROM prevpart ORDER BY sif_dok"), unpaid)},
        // The till's journal by receipt, and as it was written.
        {"MALOIZDO", query(QStringLiteral("SELECT * FROM malodnev ORDER BY sif_dok, rowid"))},
        {"MALOPROM", query(QStringLiteral("SELECT * FROM malodnev ORDER BY rowid"))},
        // Discounts the till gave on stocked articles.
        {"MALOPOPU", query(QStringLiteral("SELECT j.* FROM malodnev j JOIN sifranti.arti a ON a.sif_ar = "
                                          "j.sif_ar WHERE j.rabat <> 0 AND a.skl_ar <> 0 ORDER BY j.rowid"))},
        // Delivery-note lines of stocked articles sold off their list price, with the note's date.
        {"DOBAPOPU",
         query(QStringLiteral(
             "SELECT l.*, h.datum_dok FROM dobaarti AS l JOIN dobapart AS h ON h.sif_dok = l.sif_dok "
             "JOIN sifranti.arti AS a ON a.sif_ar = l.sif_ar WHERE a.skl_ar <> 0 AND l.mpcena <> l.ncena"))},
        // The articles in stock, with a key that sorts their names in the Slovenian alphabet.
        {"sklasta", query(QStringLiteral("SELECT *, %1 AS po_nazivu FROM sifranti.arti WHERE sta_ar <> 0")
                              .arg(store::nameKeyExpression(QStringLiteral("naz_ar"))))},
    };
    return all;
}

const NamedSource* find(const QString& name) {
    for (const NamedSource& s : sources())
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

} // namespace

bool isNamedSource(const QString& name) {
    return find(name) != nullptr;
}

QStringList namedSources() {
    QStringList out;
    for (const NamedSource& s : sources())
        out << QString::fromLatin1(s.name);
    return out;
}

PrintRows readRows(store::Connection& c, const QString& name, const RowRequest& request) {
    if (const NamedSource* s = find(name)) return s->read(c, request);
    return selectRows(c, QStringLiteral("SELECT * FROM ") + store::quoted(name), request.filter,
                      request.order);
}

} // namespace zop::books::printing
