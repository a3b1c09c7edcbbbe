/*
 * Builds the rules of the sales documents, each in a function-local static made on the first call
 * and shared by reference from then on. The functions stored in a kind capture nothing: the
 * header, lines and station, or the article and the deleted line, are handed in per call, so one
 * kind serves any number of open documents. Totals are summed from the lines as held at that
 * moment, with no cached figure to go stale. Where deleting a line moves stock, takeBack undoes it
 * on the article through stock::deliverStock or issuedBack, whose callers choose the sign.
 */
#include "books/documents/sales.h"

#include "books/sales/customer_order.h"
#include "books/sales/invoice.h"
#include "books/sales/loan.h"
#include "books/sales/proforma.h"
#include "books/sales/sales_line.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/settings.h"
#include "books/station.h"
#include "books/stock/document_saves.h"
#include "books/stock/live_stock.h"
#include "books/stock/work_order.h"
#include "store/cursor.h"
#include "store/installation.h"

namespace zop::books::documents {

namespace {

// Read from the station's installation on each call and not kept in the static kind, which
// outlives any one document.
int decimalsOf(const DocumentRows& d) {
    return totalDecimals(d.station.installation().poda());
}

// Totals needs a default constructor and add(row). Each call walks all the lines again, so a kind
// that shows three figures through it makes three passes; with no lines the result is a freshly
// built Totals.
template <class Totals> Totals over(store::Cursor& lines) {
    Totals t;
    lines.forEach([&](const store::Row& l) { t.add(l); });
    return t;
}

// The totals a header keeps of its lines, stored as they add up.
template <class Totals> void storeOf(const DocumentRows& d) {
    // The sum is finished before the header is opened for editing, so one edit writes all the
    // stored figures together.
    const Totals t = over<Totals>(d.lines);
    d.header.edit([&](store::Row& h) { t.store(h); });
}

// A stocked article's quantity on hand, back by what the line issued.
void issuedBack(store::Cursor& article, const Decimal& quantity) {
    // Nothing is moved when the line's article was not found, or when skl_ar marks it as one
    // without stock. The end test must come first, as there is no row to read the flag from
    // otherwise.
    if (article.atEnd() || !article[col::skl_ar]) return;
    // The sign is the caller's: a positive quantity leaves the stock, a negative one returns to
    // it. A loan line of 5 arrives here as -5 and puts 5 back.
    article.edit([&](store::Row& a) { stock::issue(a, quantity); });
}

// The one source for the old value, the new value and the difference, both shown and stored, so
// these cannot be counted by different rules.
sales::CreditTotals creditTotals(const DocumentRows& d) {
    sales::CreditTotals t;
    // Without a header row the lines are not counted, and the totals stay as constructed.
    if (!d.header.atEnd()) d.lines.forEach([&](const store::Row& l) { t.add(l); });
    return t;
}

// Sets the table order alone and leaves the guards empty; a kind that needs guards adds them
// afterwards, as creditNote and loan do.
store::SavePlan inOrder(QStringList tables) {
    store::SavePlan plan;
    plan.order = std::move(tables);
    return plan;
}

} // namespace

// Locks, Save plan and stored totals come from the stock rules; only the shown totals and the
// return of a deleted line are put together here.
const DocumentKind& deliveryNote() {
    static const DocumentKind kind{
        .header = tables::dobapart,
        .lines = tables::dobaarti,
        .linesKey = col::sif_dok,
        .counter = QStringLiteral("DOBA"),
        .caption = QStringLiteral("Dobavnica št. "),
        .locks = stock::deliveryLocks(),
        // Every copy view listed: one the window has not opened writes nothing.
        .plan = stock::deliverySavePlan(true, true, true),
        .totals = {{QStringLiteral("Znesek brez DDV"),
                    [](const DocumentRows& d) {
                        // The net is the lines' amount less the VAT that the next total shows, so
                        // the three figures agree: with an amount of 122 and VAT of 22, this gives
                        // 100.
                        return d.lines.sum(col::znesek) - over<sales::DeliveryTotals>(d.lines).vat;
                    }},
                   {QStringLiteral("DDV"),
                    [](const DocumentRows& d) { return over<sales::DeliveryTotals>(d.lines).vat; }},
                   {QStringLiteral("Znesek SKUPAJ"),
                    [](const DocumentRows& d) { return d.lines.sum(col::znesek); }}},
        .storeTotals = [](const DocumentRows& d) { stock::storeDeliveryTotals(d.header, d.lines); },
        // A stocked article gets back what the line took; the source of a copied line gets nothing.
        .takeBack =
            [](store::Cursor& article, const store::Row& line) {
                // The quantity is negated to run the delivery backwards: a deleted line of 4 is
                // delivered as -4. With no article row there is nothing to edit.
                if (!article.atEnd())
                    article.edit([&](store::Row& a) { stock::deliverStock(a, -line[col::kolicina]); });
            },
    };
    return kind;
}

// Each row of lines is the header of a whole delivery note, so the sums here use the znesek and
// davek stored on the notes and never reach the article lines. A change in how a note stores those
// two fields therefore changes invoices too. The three locks share one message, so their order
// makes no difference to the user. Deleting a line has no takeBack, and the stock is left as the
// notes moved it.
const DocumentKind& invoice() {
    static const DocumentKind kind{
        .header = tables::racu,
        .lines = tables::dobapart,
        .linesKey = col::sif_ra,
        .counter = QStringLiteral("RACU"),
        .caption = QStringLiteral("Račun št. "),
        .locks = {{col::knjizen, "Račun je že knjižen. Ne moreš ga spremeniti"},
                  {col::prenos_jt, "Račun je že knjižen. Ne moreš ga spremeniti"},
                  {col::prenos_ir, "Račun je že knjižen. Ne moreš ga spremeniti"}},
        .plan = inOrder({nameOf(tables::racu), nameOf(tables::dobapart)}),
        // As the notes stand in the window: a detached note no longer counts. Nothing rounded here.
        .totals = {{QStringLiteral("Skupaj brez DDV"),
                    [](const DocumentRows& d) { return d.lines.sum(col::znesek) - d.lines.sum(col::davek); }},
                   {QStringLiteral("DDV"), [](const DocumentRows& d) { return d.lines.sum(col::davek); }},
                   {QStringLiteral("Skupaj z DDV"),
                    [](const DocumentRows& d) { return d.lines.sum(col::znesek); }}},
        // The notes as they stand after the edit, rounded to the firm's decimals.
        .storeTotals =
            [](const DocumentRows& d) {
                // The amounts are passed on one by one because sales::invoiceTotal takes the list
                // together with the decimals. The total shown in the window is a plain unrounded
                // sum, so the two may differ in the last places.
                std::vector<Decimal> totals;
                d.lines.forEach([&](const store::Row& n) { totals.push_back(n[col::znesek]); });
                d.header.set(col::znesek, sales::invoiceTotal(totals, decimalsOf(d)));
            },
        .takeBack = {},
    };
    return kind;
}

// Each line holds an old and a new state of what was sold, and the header stores only the
// difference in value.
const DocumentKind& creditNote() {
    // Built in a lambda because lockGuard reads the kind's own header and locks, which must be
    // filled in before the guard can be made. DocumentKind has reference members, so it can be
    // built and returned but not assigned to later.
    static const DocumentKind kind = [] {
        DocumentKind k{
            .header = tables::dobrpart,
            .lines = tables::dobrarti,
            .linesKey = col::sif_dok,
            .counter = QStringLiteral("DOBR"),
            .caption = QStringLiteral("Dobropis/Bremepis št. "),
            .locks = {{col::knjizen, "Dobropis je že knjižen. Ne moreš ga spremeniti"}},
            .plan = inOrder({nameOf(tables::dobrarti), nameOf(tables::arti), nameOf(tables::dobrpart)}),
            .totals =
                {{QStringLiteral("Stari znesek"),
                  [](const DocumentRows& d) { return creditTotals(d).oldValue.rounded(decimalsOf(d)); }},
                 {QStringLiteral("Novi znesek"),
                  [](const DocumentRows& d) { return creditTotals(d).newValue.rounded(decimalsOf(d)); }},
                 {QStringLiteral("Razlika"),
                  [](const DocumentRows& d) { return creditTotals(d).difference(decimalsOf(d)); }}},
            .storeTotals =
                [](const DocumentRows& d) {
                    // The same call as the total "Razlika", so the header stores what the window
                    // shows for the same lines.
                    const Decimal difference = creditTotals(d).difference(decimalsOf(d));
                    d.header.edit([&](store::Row& h) { h.set(col::znesek, difference); });
                },
            // The goods that came back on a deleted line leave the stock again.
            .takeBack =
                [](store::Cursor& article, const store::Row& line) {
                    // With an old quantity of 10 and a new one of 7, 3 came back, and deleting the
                    // line issues those 3 again. If the new quantity is 12, the result is -2 and 2
                    // return to the stock.
                    issuedBack(article, line[col::skolicina] - line[col::kolicina]);
                },
        };
        k.plan.guards = {k.lockGuard()}; // a posting meanwhile stops Save
        return k;
    }();
    return kind;
}

// The shown and the stored figures come from the same sales::ProformaTotals, so a change there
// reaches both. A deleted line leaves its article alone, as takeBack is empty.
const DocumentKind& proforma() {
    static const DocumentKind kind{
        .header = tables::predpart,
        .lines = tables::predarti,
        .linesKey = col::sif_dok,
        .counter = QStringLiteral("PRED"),
        .caption = QStringLiteral("Predračun št. "),
        .locks = {},
        // The header first, then the partner's address as changed there, the lines, the articles.
        .plan = inOrder(
            {nameOf(tables::predpart), nameOf(tables::part), nameOf(tables::predarti), nameOf(tables::arti)}),
        .totals = {{QStringLiteral("Znesek brez DDV"),
                    [](const DocumentRows& d) { return over<sales::ProformaTotals>(d.lines).net(); }},
                   {QStringLiteral("DDV"),
                    [](const DocumentRows& d) { return over<sales::ProformaTotals>(d.lines).vat; }},
                   {QStringLiteral("Znesek SKUPAJ"),
                    [](const DocumentRows& d) { return over<sales::ProformaTotals>(d.lines).amount; }}},
        .storeTotals = storeOf<sales::ProformaTotals>,
        .takeBack = {},
    };
    return kind;
}

// Unlike the proforma, the plan has no articles table, so article rows are not part of this Save;
// takeBack is empty to match. Shown and stored totals share sales::OrderTotals.
const DocumentKind& customerOrder() {
    static const DocumentKind kind{
        .header = tables::prejpart,
        .lines = tables::prejarti,
        .linesKey = col::sif_dok,
        .counter = QStringLiteral("PREJ"),
        .caption = QStringLiteral("Prejeto naročilo št. "),
        .locks = {},
        // The window never changes odprema, so a delivery saved meanwhile by another station stands.
        .plan = inOrder({nameOf(tables::prejpart), nameOf(tables::part), nameOf(tables::prejarti)}),
        .totals = {{QStringLiteral("Znesek brez DDV"),
                    [](const DocumentRows& d) { return over<sales::OrderTotals>(d.lines).net(); }},
                   {QStringLiteral("DDV"),
                    [](const DocumentRows& d) { return over<sales::OrderTotals>(d.lines).vat; }},
                   {QStringLiteral("Znesek SKUPAJ"),
                    [](const DocumentRows& d) { return over<sales::OrderTotals>(d.lines).amount; }}},
        .storeTotals = storeOf<sales::OrderTotals>,
        .takeBack = {},
    };
    return kind;
}

// The guard is written by hand because it watches the lines and not the header; lockGuard would
// name the header and, with no locks, no columns. Suppose the window holds a line of 5 and another
// station delivers 2 of them: deleting the line here would put back 5 although only 3 are still on
// loan, and the guard on kolicina stops that Save.
const DocumentKind& loan() {
    static const DocumentKind kind = [] {
        DocumentKind k{
            .header = tables::revepart,
            .lines = tables::revearti,
            .linesKey = col::sif_dok,
            .counter = QStringLiteral("REVE"),
            .caption = QStringLiteral("Reverz št. "),
            .locks = {},
            .plan = inOrder({nameOf(tables::revearti), nameOf(tables::arti), nameOf(tables::revepart)}),
            .totals = {{QStringLiteral("Znesek brez DDV"),
                        [](const DocumentRows& d) { return over<sales::LoanTotals>(d.lines).net(); }},
                       {QStringLiteral("DDV"),
                        [](const DocumentRows& d) { return over<sales::LoanTotals>(d.lines).vat; }},
                       {QStringLiteral("Znesek SKUPAJ"),
                        [](const DocumentRows& d) { return over<sales::LoanTotals>(d.lines).total; }}},
            .storeTotals = storeOf<sales::LoanTotals>,
            // What is still on loan goes back; what was delivered stays with the delivery note.
            .takeBack = [](store::Cursor& article,
                           const store::Row& line) { issuedBack(article, -line[col::kolicina]); },
        };
        // A line delivered from meanwhile stops Save: a delete would give back what went with a
        // delivery note.
        k.plan.guards = {{nameOf(tables::revearti), {nameOf(col::kolicina)}}};
        return k;
    }();
    return kind;
}

// No totals are shown, yet the header still stores one, so storeTotals has to run before Save even
// though the window displays no figure. A deleted line of 2 is issued as -2, which puts 2 back on
// a stocked article.
const DocumentKind& serviceOrder() {
    static const DocumentKind kind{
        .header = tables::servpart,
        .lines = tables::servarti,
        .linesKey = col::sif_dok,
        .counter = QStringLiteral("SERV"),
        .caption = QStringLiteral("Servisni nalog št. "),
        .locks = {},
        .plan = inOrder(
            {nameOf(tables::servarti), nameOf(tables::arti), nameOf(tables::servpart), nameOf(tables::part)}),
        .totals = {},
        // The prices without VAT and before the discounts; the lines' totals with VAT are not used.
        .storeTotals =
            [](const DocumentRows& d) {
                // Summed from sales::serviceTotalPart for each line and written in a single edit
                // once the walk is over.
                Decimal total;
                d.lines.forEach([&](const store::Row& l) { total += sales::serviceTotalPart(l); });
                d.header.edit([&](store::Row& h) { h.set(col::znesek, total); });
            },
        .takeBack = [](store::Cursor& article,
                       const store::Row& line) { issuedBack(article, -line[col::kolicina]); },
    };
    return kind;
}

// storeTotals and takeBack are empty here, and calling an empty std::function throws
// std::bad_function_call, so a caller must test them first. With no locks, lockOn returns null for
// every header.
const DocumentKind& workOrder() {
    static const DocumentKind kind{
        .header = tables::dobaproi,
        .lines = tables::prevproi,
        .linesKey = col::sif_dok,
        .counter = QStringLiteral("NALO"),
        .caption = QStringLiteral("Delovni nalog št. "),
        .locks = {},
        .plan = stock::WorkOrderStock::savePlan(),
        .totals = {},
        .storeTotals = {},
        .takeBack = {}, // its stock moves on Save alone
    };
    return kind;
}

} // namespace zop::books::documents
