#include "books/documents/purchasing.h"

#include "books/purchasing/purchase_line.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/stock/document_saves.h"
#include "books/stock/live_stock.h"
#include "store/cursor.h"

namespace zop::books::documents {

namespace {

// A deleted line takes back from the article exactly what the line brought in.
void receivedBack(store::Cursor& article, const store::Row& line) {
    if (!article.atEnd()) article.edit([&](store::Row& a) { stock::takeBack(a, line); });
}

// Z is what the lines cost with their input VAT, V that VAT.
Decimal withVat(const DocumentRows& d) {
    return d.lines.sum(col::znesek);
}
Decimal inputVat(const DocumentRows& d) {
    return purchasing::inputVatOf(d.lines);
}
Decimal withoutVat(const DocumentRows& d) {
    return d.lines.sum(col::znesek) - purchasing::inputVatOf(d.lines);
}

} // namespace

QString levellingPartner() {
    return QStringLiteral("NIVELACIJA");
}

const DocumentKind& goodsReceipt() {
    static const DocumentKind kind{
        .header = tables::prevpart,
        .lines = tables::prevarti,
        .linesKey = col::sif_dok,
        .counter = QStringLiteral("PREV"),
        .caption = QStringLiteral("Prevzemnica št. "),
        .locks = stock::receiptLocks(),
        // Both copy views listed: one the window has not opened writes nothing.
        .plan = stock::receiptSavePlan(true, true),
        .totals = {{QStringLiteral("Skupaj brez DDV"), withoutVat},
                   {QStringLiteral("DDV"), inputVat},
                   {QStringLiteral("Skupaj z DDV"), withVat}},
        // The stored total adds VAT at the lines' rates, whatever the supplier.
        .storeTotals = [](const DocumentRows& d) { d.header.set(col::znesek, stock::receiptTotal(d.lines)); },
        .takeBack = receivedBack,
    };
    return kind;
}

const DocumentKind& levelling() {
    static const DocumentKind kind{
        .header = tables::prevpart,
        .lines = tables::prevarti,
        .linesKey = col::sif_dok,
        .counter = QStringLiteral("PREV"),
        .caption = QStringLiteral("Prevzemnica št. "),
        .locks = {{col::knjizen, "Prevzemnica je že knjižena. Ne moreš je spremeniti"}},
        .plan = {},
        .totals = {{QStringLiteral("Skupaj z DDV"), withVat},
                   {QStringLiteral("DDV"), inputVat},
                   {QStringLiteral("Skupaj brez DDV"), withoutVat}},
        // The stored total is the lines' amounts, which cancel pair by pair.
        .storeTotals =
            [](const DocumentRows& d) {
                d.header.set(col::sif_pp, levellingPartner());
                d.header.set(col::znesek, d.lines.sum(col::znesek));
            },
        // A levelling line brings in its amount, which has no VAT in it; one line of a pair moves
        // the article by its signed quantity and value, both lines together by nothing.
        .takeBack = receivedBack,
    };
    return kind;
}

const DocumentKind& supplierOrder() {
    static const DocumentKind kind{
        .header = tables::naropart,
        .lines = tables::naroarti,
        .linesKey = col::sif_dok,
        .counter = QStringLiteral("NARO"),
        .caption = QStringLiteral("Naročilnica št. "),
        .locks = {},
        .plan = {},
        .totals = {},
        .storeTotals = {},
        .takeBack = {},
    };
    return kind;
}

const DocumentKind& consignment() {
    static const DocumentKind kind{
        .header = tables::konspart,
        .lines = tables::konsarti,
        .linesKey = col::sif_dok,
        .counter = QStringLiteral("KONS"),
        .caption = QStringLiteral("Konsignacijska Prevzemnica št. "),
        .locks = {{col::odpisan, "KONSzemnica je že odpisana. Ne moreš je spremeniti"}},
        .plan = {},
        .totals = {{QStringLiteral("DDV"), inputVat},
                   {QStringLiteral("Skupaj brez DDV"), withoutVat},
                   {QStringLiteral("Skupaj z DDV"), withVat}},
        // The header keeps what the lines come to, and their input VAT.
        .storeTotals =
            [](const DocumentRows& d) {
                d.header.set(col::znesek, d.lines.sum(col::znesek));
                d.header.set(col::davek, purchasing::inputVatOf(d.lines));
            },
        .takeBack = receivedBack,
    };
    return kind;
}

} // namespace zop::books::documents
