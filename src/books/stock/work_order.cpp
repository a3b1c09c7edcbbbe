/*
 * Moves stock for a work order: materials go out, the finished product comes in at the value
 * costed from them. For an order that already exists, takeBack() first reverses its stored effect
 * on the article rows held in the workspace; save() then applies the new effect on top, so the
 * articles end up moved by the difference. The costing runs inside the save's transaction, where
 * it reads stock and prices again and can still refuse the save. What was taken back is remembered
 * in between, to notice a change made by another station.
 */
#include "books/stock/work_order.h"

#include "books/sales/sales_line.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/stock/live_stock.h"
#include "store/cursor.h"
#include "store/workspace.h"

namespace zop::books::stock {

namespace {

// What this workspace holds changed of a stock field, beside what the store had when it was read.
Decimal heldChange(const store::Row& r, NumberCol c) {
    // Stored 10 and now 13 gives 3; a change not yet saved by this edit is all that counts. Both
    // values must hold a Decimal, as std::get throws otherwise.
    const int i = r.layout()->indexOf(c);
    return std::get<Decimal>(r.value(i)) - std::get<Decimal>(r.original(i));
}

} // namespace

// A part with kolicina 2.5 taken 4 times gives a line of 10. The price is not set here;
// costAndMove() fills it in at save.
void materialFromBill(store::Row& line, const store::Row& part, const Decimal& number, const Decimal& times) {
    line.set(col::sif_dok, number);
    line.set(col::sif_ar, part[col::sif_ar]);
    line.set(col::naz_ar, part[col::naz_ar]);
    line.set(col::kolicina, part[col::kolicina] * times);
}

store::SavePlan WorkOrderStock::savePlan() {
    store::SavePlan p;
    p.order = {QStringLiteral("prevproi"), QStringLiteral("arti"), QStringLiteral("dobaproi")};
    p.recomputes = {{QStringLiteral("arti"), {QStringLiteral("povcena_ar")}, averageAgain}};
    return p;
}

WorkOrderStock::WorkOrderStock(store::Workspace& ws, store::Cursor& header, store::Cursor& lines)
    : ws_(ws)
    , header_(header)
    , lines_(lines)
    , articles_(ws.cursorOver(tables::arti).orderBy(QStringLiteral("sif_ar"))) {}

// Reads through a workspace of its own, so the edits pending in ws_ do not show. An order that is
// not found comes back with its number alone.
WorkOrderStock::Moved WorkOrderStock::stored(const Decimal& number) const {
    Moved m;
    m.number = number;
    store::Workspace now(ws_.connection(), ws_.today());
    store::Cursor& h = now.open(tables::dobaproi).orderBy(QStringLiteral("sif_dok"));
    if (!h.find(number)) return m;
    m.product = h[col::sif_ar];
    m.quantity = h[col::kolicina];
    m.value = h[col::znesek];
    store::Cursor& l = now.open(tables::prevproi).orderBy(QStringLiteral("sif_dok"));
    l.where(col::sif_dok, store::Condition::Eq, number);
    l.forEach([&](const store::Row& r) {
        m.materials.push_back({r.recno(), r[col::sif_ar], r[col::kolicina]});
    });
    return m;
}

// Must come before save() for an existing order, or its old quantities would be counted beside the
// new ones. An order that made 5 pieces from 10 of a material gives −5 to the product and +10 to
// the material. A header just added has nothing stored to reverse.
void WorkOrderStock::takeBack() {
    if (header_.atEnd() || header_.isAdded()) return;
    taken_ = stored(header_[col::sif_dok]);
    taken_.given = true;
    if (articles_.find(taken_.product))
        articles_.edit([&](store::Row& a) { receive(a, -taken_.quantity, -taken_.value); });
    for (const Moved::Material& m : taken_.materials)
        if (articles_.find(m.code)) articles_.edit([&](store::Row& a) { issue(a, -m.quantity); });
}

// Inside Save's transaction. The stock on hand and the average are the store's of this moment,
// with what this edit holds changed laid over them: an issue never changes an average, and the
// lines before share what is on hand with the lines after.
bool WorkOrderStock::costAndMove(Outcome& out) {
    const Decimal number = header_[col::sif_dok];
    if (taken_.given) {
        Moved now = stored(number);
        // Set on both sides, so that the flag itself cannot make the two differ.
        now.given = true;
        if (!(now == taken_)) {
            out.told << QStringLiteral(
                            "Delovni nalog %1 je medtem spremenila druga postaja. Nič ni shranjeno.")
                            .arg(QString::fromStdString(number.toString(0)));
            return false;
        }
    }
    store::Workspace fresh(ws_.connection(), ws_.today());
    store::Cursor& now = fresh.open(tables::arti).orderBy(QStringLiteral("sif_ar"));
    std::vector<store::Row> materials;
    std::vector<Decimal> prices;
    for (bool on = lines_.first(); on; on = lines_.next()) {
        const QString code = lines_[col::sif_ar];
        if (code.trimmed().isEmpty()) {
            out.told << QStringLiteral("Šifra Artikla je obvezen podatek ") + code;
            return false;
        }
        if (!now.find(code) || !articles_.find(code)) {
            out.told << QStringLiteral("Nisem našel v šifrantu ") + code;
            return false;
        }
        // With 10 in the store and 4 taken back, the first line sees 14; once it issues 6, the
        // next line of the same article sees 10 + (4 − 6) = 8.
        const Decimal onHand = now[col::sta_ar] + heldChange(articles_.row(), col::sta_ar);
        const Decimal wanted = lines_[col::kolicina];
        const Decimal kept = sales::materialKept(wanted, onHand);
        // A shortage does not stop the save: the line is cut to what is kept, the user is told,
        // and the work goes on.
        if (kept != wanted) {
            out.told << QStringLiteral("Na zalogi samo ") +
                            QString::fromStdString(sales::onlyInStock(onHand)) + QStringLiteral(" artikla ") +
                            code;
            lines_.edit([&](store::Row& l) { l.set(col::kolicina, kept); });
        }
        articles_.edit([&](store::Row& a) { issue(a, kept); });
        // Copied after the cut, so the costing sees the quantity really issued. materials and
        // prices run parallel to the lines, one entry for each.
        materials.push_back(lines_.row());
        prices.push_back(now[col::povcena_ar]);
    }
    Decimal m;
    header_.edit([&](store::Row& h) { m = sales::costWorkOrder(h, materials, prices); });
    size_t i = 0;
    // The costing worked on copies, so each cena is carried back by position; this pass must meet
    // the lines in the same order as the first.
    for (bool on = lines_.first(); on; on = lines_.next(), ++i)
        lines_.edit([&](store::Row& l) { l.set(col::cena, materials[i][col::cena]); });
    // The product comes in only now, because its value m is known once all materials are costed.
    if (articles_.find(header_[col::sif_ar])) {
        const Decimal q = header_[col::kolicina];
        articles_.edit([&](store::Row& a) { receive(a, q, m); });
    }
    return true;
}

WorkOrderStock::Outcome WorkOrderStock::save() {
    Outcome out;
    if (header_.atEnd()) return out;
    const store::SaveResult r = ws_.saveWithin([&] { return costAndMove(out); }, savePlan());
    if (r.status == store::SaveResult::Conflict || r.status == store::SaveResult::Duplicate)
        out.told << r.message();
    out.saved = bool(r);
    // Forgotten only after a successful save. After a failed one it stays, so the next attempt is
    // still compared with what was taken back.
    if (out.saved) taken_ = {};
    return out;
}

} // namespace zop::books::stock
