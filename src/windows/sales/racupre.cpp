#include "windows/sales/racupre.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "ui/grid.h"

namespace zop::windows::sales {

namespace col = zop::col;

namespace {

// The invoices with the days of their payment term.
const QString withTerms =
    QStringLiteral("SELECT r.*, v.dni_va FROM racu r "
                   "LEFT JOIN sifranti.valu v ON v.sif_va = r.sif_va ORDER BY r.sif_dok");

} // namespace

bool paid(const store::Row& invoice) {
    return invoice[col::znesek] == invoice[col::placano];
}

bool overdue(const store::Row& invoice, const QDate& today) {
    const QDate date = invoice[col::datum_dok];
    const std::int64_t days = invoice[col::dni_va].toInt64();
    return !paid(invoice) && date.isValid() && date.addDays(days) < today;
}

Racupre::Racupre(books::Station& station)
    : PartnerReview(station, QStringLiteral("racupre"), tables::racu, tables::dobapart,
                    QStringLiteral("sif_ra")) {
    ui::Grid& invoices = documentGrid();
    invoices.column(QStringLiteral("Številka"), col::sif_dok);
    invoices.column(QStringLiteral("Datum"), col::datum_dok);
    invoices.column(QStringLiteral("Valuta"), col::sif_va);
    invoices.column(QStringLiteral("Znesek"), col::znesek);
    invoices.column(QStringLiteral("Plačano"), col::placano);
    invoices.column(QStringLiteral("Datum plačila"), col::datum_pl);
    invoices.column(QStringLiteral("Denarna enota"), col::sif_de);
    invoices.column(QStringLiteral("Tečaj"), col::tecaj_de);
    payments(QStringLiteral("datum_pl"), QStringLiteral("placano"),
             {QStringLiteral("Plačano"), QStringLiteral("Datum plačila")});

    ui::Grid& notes = lineGrid();
    notes.column(QStringLiteral("Številka"), col::sif_dok);
    notes.column(QStringLiteral("Datum"), col::datum_dok);
    notes.column(QStringLiteral("SM"), col::sif_sm);
    notes.column(QStringLiteral("Prevzel"), col::prevzel, 16);
    notes.column(QStringLiteral("Davek"), col::davek);
    notes.column(QStringLiteral("Znesek"), col::znesek);

    auto unpaid = [this](Partners which) {
        return [this, which] {
            return ofPartner(
                withTerms, [](const store::Row& r) { return !paid(r); }, which);
        };
    };
    auto reminded = [this] {
        const QDate today = this->station().today();
        return ofPartner(withTerms, [today](const store::Row& r) { return overdue(r, today); });
    };
    printButton(QStringLiteral("Izpis neplačanih računov"),
                {QStringLiteral("RACUPLAC"), unpaid(Partners::Shown)});
    printButton(QStringLiteral("Izpis 1. opomina"), {QStringLiteral("RACUOPOM"), reminded});
    printButton(QStringLiteral("Izpis 2. opomina"), {QStringLiteral("RACUOPO2"), reminded});
    printButton(QStringLiteral("Izpis odprtih postavk"),
                {QStringLiteral("RACUIOP"), unpaid(Partners::Shown)});
    printButton(QStringLiteral("Izpis VSEH neplačanih računov"),
                {QStringLiteral("RACUPLAC"), unpaid(Partners::Every)});
    printsWith({QStringLiteral("RACUIZDO"), [this] { return ofPartner(withTerms); }}, false);
}

} // namespace zop::windows::sales
