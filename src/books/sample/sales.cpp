// Delivery notes and their invoices, credit notes, loans, service orders, work orders and counts.
#include "books/sales/sales_line.h"
#include "books/sample/year.h"
#include "books/schema/columns.h"
#include "books/stock/count_line.h"
#include "books/stock/live_stock.h"

namespace zop::books::sample {

using store::Row;

namespace {
// One mode takes two of the five places, which weights the draw towards it.
const char* dispatchModes[] = {"Osebni prevzem", "Osebni prevzem", "Dostava", "Pošta", "Tovornjak"};
}

// Leaves the document number, the total and the record number unset. The callers set the number,
// and writeDeliveryNote fills in the other two.
Row Year::deliveryHeader(const QDate& day, int customer) {
    Row h = dobapart_.row();
    h.set(col::sif_pp, partner(customer)[col::sif_pp]);
    h.set(col::datum_dok, day);
    h.set(col::sif_sm, "2");
    h.set(col::sif_up, firm_.user(2).code);
    h.set(col::prevzel, partner(customer)[col::kon_os_pp]);
    h.set(col::nacin_odpr, random_.pick(dispatchModes));
    return h;
}

// Builds one line and takes its goods out of stock at once, before anything is written to the
// table. A later line for the same article therefore sees the reduced stock, and a caller that
// gets a line back has to write it.
Row Year::deliveryLine(std::int64_t note, const QDate& day, int customer, int a, const Decimal& quantity) {
    Row line = dobaarti_.row();
    line.set(col::sif_dok, Decimal(note));
    line.set(col::sif_ar, article(a)[col::sif_ar]);
    line.set(col::naz_ar, article(a)[col::naz_ar]);
    line.set(col::kolicina, quantity);
    line.set(col::rabat, partner(customer)[col::rabat]);
    // The quantity can reach this call only through the line, so it has to be set first, as does
    // the discount that the completion below may read.
    sales::setPriceByQuantity(line, article(a), rate(a));
    sales::completeDeliveryLine(line, article(a), rate(a));
    line.set(col::date, day);
    // Articles without the stock flag get a line but no stock movement.
    if (article(a)[col::skl_ar]) stock::issue(article(a), quantity);
    return line;
}

// Every delivery note ends here, whether sold directly or out of a loan. The header must already
// carry its number, and the lines must carry the same one.
void Year::writeDeliveryNote(Row& h, std::vector<Row>& lines, int customer) {
    sales::DeliveryTotals totals;
    for (const Row& l : lines)
        totals.add(l);
    // The totals belong to the header row, so they are stored before the header is appended.
    totals.store(h);
    // noteInvoiced_ later finds this header by its record number, so the number has to be on the
    // copy that is kept in uninvoiced_.
    h.setRecno(dobapart_.append(h));
    for (const Row& l : lines) {
        dobaarti_.append(l);
        // A copy of each line goes into the pool from which creditNote draws, with the customer
        // and cost centre that the line itself lacks.
        delivered_.push_back({l, customer, h[col::sif_sm]});
    }
    // Keeps the newest 3000 lines, so memory stays bounded and credit notes refer to fairly recent
    // deliveries.
    while (delivered_.size() > 3000)
        delivered_.pop_front();
    // The header waits under its customer until invoiceNotes collects it.
    uninvoiced_[customer].push_back({h});
    count(std::int64_t(lines.size()));
}

// Gathers lines first and writes a note only if there are some. Articles short of stock are
// dropped, so a note can have fewer lines than were drawn.
void Year::deliveryNote(const QDate& day) {
    int customer = random_.pick(firm_.customers);
    // Only looks at the coming number. It is taken further down once a line exists, so an
    // abandoned note leaves no gap in the numbering.
    std::int64_t number = numbers_[QStringLiteral("DOBA")] + 1;
    std::vector<Row> lines;
    for (int k = random_.pick({1, 2, 3, 3, 4, 5, 6, 8, 10, 12}); k > 0; --k) {
        int a = pickArticle();
        Decimal q = salesQuantity(a, true);
        Decimal onHand = article(a)[col::sta_ar].truncated(0);
        // Sells at most the whole units on hand: with 7.5 in stock, a wish for 10 becomes 7. Stock
        // below one unit makes the check after it skip the article.
        if (q > onHand) q = onHand;
        if (q < Decimal(1)) continue;
        lines.push_back(deliveryLine(number, day, customer, a, q));
    }
    if (random_.chance(60)) // carried to the customer
        for (int s : firm_.services)
            if (article(s)[col::em_ar] == QLatin1String("KM")) {
                lines.push_back(deliveryLine(number, day, customer, s, Decimal(random_.between(5, 60))));
                // One kilometre line per note is enough, so the search ends at the first such
                // service.
                break;
            }
    // Tested after the kilometre line, so a note may consist of that line alone.
    if (lines.empty()) return;
    // Yields the number already put on the lines, because nothing since the look at the counter
    // has drawn another DOBA number.
    next("DOBA");
    Row h = deliveryHeader(day, customer);
    h.set(col::sif_dok, Decimal(number));
    writeDeliveryNote(h, lines, customer);
}

// Goods that went out on loan are kept: part or all of a loan line becomes a delivery note.
void Year::deliverFromLoan(const QDate& day) {
    if (loans_.empty()) return;
    size_t i = size_t(random_.below(int(loans_.size())));
    OpenLine& loan = loans_[i];
    // A loan younger than three days stays out. Returning here writes nothing, which run() counts
    // as an idle attempt.
    if (loan.row[col::date].daysTo(day) < 3) return;
    Decimal held = loan.row[col::kolicina];
    Decimal q = Decimal(random_.between(1, int(held.toInt64())));
    std::int64_t number = next("DOBA");
    // The goods left stock when they were lent, so the note must not take them a second time. With
    // 5 held and 2 delivered, stock moves by +5, -2 and -3, which leaves it unchanged.
    stock::issue(article(loan.article), -held); // the loan gives its goods back to the note
    std::vector<Row> lines{deliveryLine(number, day, loan.partner, loan.article, q)};
    // What stays on loan is the old quantity less the delivered part, and the amount is worked out
    // again from the unit price to match it.
    loan.row.set(col::kolicina, held - q);
    loan.row.set(col::znesek, loan.row[col::kolicina] * loan.row[col::mpcena]);
    stock::issue(article(loan.article), loan.row[col::kolicina]);
    // Rewrites just the quantity and amount of the loan line, found by the record number that
    // loan() stored on it.
    loanLeft_.update(loan.row);
    Row h = deliveryHeader(day, loan.partner);
    h.set(col::sif_dok, Decimal(number));
    // Ties the note to its loan: a note out of loan 12 gets "REV 12".
    h.set(col::veza, QStringLiteral("REV %1").arg(loan.row[col::sif_dok].toInt64()));
    writeDeliveryNote(h, lines, loan.partner);
    // Must stay last, because erasing invalidates the reference to the loan used above. A partly
    // delivered loan remains in the list with its reduced quantity.
    if (loan.row[col::kolicina].isZero()) loans_.erase(loans_.begin() + std::ptrdiff_t(i));
}

// Makes one invoice per customer from all the notes waiting at the time of the call.
void Year::invoiceNotes(const QDate& day) {
    for (auto& [customer, notes] : uninvoiced_) {
        // A customer's entry stays in the map after its notes are cleared, so an empty list is
        // normal here and must not use up an invoice number.
        if (notes.empty()) continue;
        const Row& p = partner(customer);
        Row r = racu_.row();
        std::int64_t number = next("RACU");
        r.set(col::sif_dok, Decimal(number));
        r.set(col::datum_dok, day);
        r.set(col::sif_pp, p[col::sif_pp]);
        r.set(col::sif_va, p[col::sif_va]);
        r.set(col::sif_up, firm_.user(2).code);
        if (random_.chance(300)) r.set(col::sif_nar_n, Decimal(random_.between(10, 999)));
        std::vector<Decimal> totals;
        for (Note& n : notes) {
            totals.push_back(n.header[col::znesek]);
            // Marks the stored note as invoiced by writing its invoice number, the one column that
            // noteInvoiced_ touches.
            n.header.set(col::sif_ra, Decimal(number));
            noteInvoiced_.update(n.header);
        }
        r.set(col::znesek, sales::invoiceTotal(totals, firm_.decimals));
        // The payment terms code doubles as the number of days: code 30 on 15 June falls due on 15
        // July.
        QDate due = day.addDays(p[col::sif_va].toInt());
        // An invoice due after the last day of the year stays unpaid. The others may be paid from
        // 5 days before to 10 days after the due date, but no later than the last day: one due 3
        // days before it and paid 10 days late is dated on the last day.
        if (due <= firm_.lastDay && random_.chance(850)) {
            r.set(col::placano, r[col::znesek]);
            r.set(col::datum_pl, std::min(firm_.lastDay, due.addDays(random_.between(-5, 10))));
        }
        racu_.append(r);
        notes.clear();
    }
}

// Credits one delivered line, as a return of goods or as a price cut. The line leaves the pool as
// soon as it is drawn, so it can't be credited twice.
void Year::creditNote(const QDate& day) {
    if (delivered_.empty()) return;
    size_t pick = size_t(random_.below(int(delivered_.size())));
    // Taken as a copy, since the entry is erased next while its line is still read to the end.
    Delivered taken = delivered_[pick];
    delivered_.erase(delivered_.begin() + std::ptrdiff_t(pick));
    const Row& d = taken.line;
    // The delivered line knows its article by code only, while the VAT rate and the stock row are
    // reached by index, so the index is looked up again.
    int a = -1;
    for (int i : firm_.sellable)
        if (article(i)[col::sif_ar] == d[col::sif_ar]) a = i;
    // An article outside the sellable ones gets no credit note. The return comes before the number
    // is drawn, so the numbering stays unbroken.
    if (a < 0) return;
    Row line = dobrarti_.row();
    line.set(col::sif_dok, Decimal(next("DOBR")));
    line.set(col::veza_n, d[col::sif_dok]);
    line.set(col::sif_ar, d[col::sif_ar]);
    line.set(col::naz_ar, d[col::naz_ar]);
    line.set(col::sif_sm, taken.costCentre);
    line.set(col::kolicina, d[col::kolicina]);
    line.set(col::cena, d[col::cena]);
    line.set(col::rabat, d[col::rabat]);
    line.set(col::mpcena, d[col::mpcena]);
    // The columns with the leading s keep the values as delivered, while the plain ones go on to
    // hold the state after the credit.
    line.set(col::skolicina, d[col::kolicina]);
    line.set(col::scena, d[col::cena]);
    line.set(col::srabat, d[col::rabat]);
    line.set(col::smpcena, d[col::mpcena]);
    line.set(col::sdavek, d[col::davek]);
    // Goods come back, or the price is lowered afterwards.
    Decimal returned;
    // A return is at most 3 units and never more than was delivered: from a line of 2 it is 1 or
    // 2. Otherwise the quantity returned stays zero and the price drops by a tenth, from 20 to 18.
    if (random_.chance(700))
        returned = Decimal(random_.between(1, int(std::min<std::int64_t>(3, d[col::kolicina].toInt64()))));
    else
        line.set(col::cena, d[col::cena] * Decimal(90) / Decimal(100));
    sales::completeCreditLine(line, returned, rate(a));
    line.set(col::sif_da, article(a)[col::sif_da]);
    // The gap between the delivered and the remaining quantity is what came back, and a negative
    // issue puts it into stock. With 5 delivered and 3 remaining, stock rises by 2.
    if (article(a)[col::skl_ar]) stock::issue(article(a), -(line[col::skolicina] - line[col::kolicina]));
    sales::CreditTotals totals;
    totals.add(line);
    Row h = dobrpart_.row();
    h.set(col::sif_dok, line[col::sif_dok]);
    h.set(col::sif_pp, partner(taken.partner)[col::sif_pp]);
    h.set(col::datum_dok, day);
    h.set(col::sif_sm, taken.costCentre);
    h.set(col::sif_up, firm_.user(2).code);
    h.set(col::znesek, totals.difference(firm_.decimals));
    h.set(col::opombe, returned.isZero() ? "Znižanje cene" : "Vračilo blaga");
    dobrpart_.append(h);
    dobrarti_.append(line);
    count(1);
}

// Lends out up to three articles. As with delivery notes, the number is drawn only when at least
// one line came about, so the lines get theirs afterwards.
void Year::loan(const QDate& day) {
    int customer = random_.pick(firm_.customers);
    std::vector<Row> lines;
    std::vector<int> articles;
    for (int k = random_.between(1, 3); k > 0; --k) {
        int a = pickArticle();
        // Goods of another kind are skipped but still use up one of the drawn tries.
        if (firm_.stocking[size_t(a)].kind != GoodsKind::Pieces) continue;
        // No more is lent than is in stock, and less than one piece makes no line.
        Decimal q = min(Decimal(random_.between(1, 5)), article(a)[col::sta_ar]);
        if (q < Decimal(1)) continue;
        Row line = revearti_.row();
        line.set(col::sif_ar, article(a)[col::sif_ar]);
        line.set(col::naz_ar, article(a)[col::naz_ar]);
        line.set(col::kolicina, q);
        line.set(col::rabat, partner(customer)[col::rabat]);
        sales::setPriceByQuantity(line, article(a), rate(a));
        sales::completeLoanLine(line, rate(a));
        line.set(col::sif_da, article(a)[col::sif_da]);
        line.set(col::date, day);
        // Stock falls while the lines are being gathered, so a second line for the same article is
        // limited to what the first one left.
        stock::issue(article(a), q);
        lines.push_back(line);
        // Kept in step with the lines: entry i is the article index of line i, which
        // deliverFromLoan needs later to reach the stock row.
        articles.push_back(a);
    }
    if (lines.empty()) return;
    Row h = revepart_.row();
    h.set(col::sif_dok, Decimal(next("REVE")));
    h.set(col::sif_pp, partner(customer)[col::sif_pp]);
    h.set(col::sif_up, firm_.user(2).code);
    h.set(col::datum_dok, day);
    h.set(col::date, day);
    h.set(col::sif_sm, "2");
    h.set(col::prevzel, partner(customer)[col::kon_os_pp]);
    h.set(col::nacin_odpr, random_.pick(dispatchModes));
    Decimal total, vat;
    for (Row& l : lines) {
        l.set(col::sif_dok, h[col::sif_dok]);
        total += l[col::znesek];
        // The tax column holds the amount per unit, so it is multiplied by the quantity, whereas
        // the line amount is added as it is.
        vat += l[col::kolicina] * l[col::davek];
    }
    h.set(col::znesek, total);
    h.set(col::davek, vat);
    revepart_.append(h);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The record number has to be on the kept copy, or loanLeft_ could not find the line when
        // part of the loan is delivered.
        lines[i].setRecno(revearti_.append(lines[i]));
        loans_.push_back({lines[i], articles[i], customer});
    }
    count(std::int64_t(lines.size()));
}

// Writes a repair with one to three service lines. No line is ever skipped, so the number can be
// drawn at the start, and no stock is issued here.
void Year::serviceOrder(const QDate& day) {
    if (firm_.services.empty()) return;
    static const char* faults[] = {
        "Ne deluje",    "Ne vklopi se",        "Pregorela varovalka",   "Zlomljeno ohišje",
        "Redni servis", "Preveriti delovanje", "Brušenje in nastavitev"};
    int customer = random_.chance(300) ? random_.pick(firm_.people) : random_.pick(firm_.customers);
    const Row& p = partner(customer);
    Row h = servpart_.row();
    h.set(col::sif_dok, Decimal(next("SERV")));
    h.set(col::datum_dok, day);
    h.set(col::date, day);
    h.set(col::sif_pp, p[col::sif_pp]);
    h.set(col::sif_sm, "3");
    h.set(col::sif_up, firm_.user(3).code);
    h.set(col::kon_oseba, p[col::kon_os_pp]);
    h.set(col::telefon, p[col::tel_pp]);
    h.set(col::opis_napake, random_.pick(faults));
    // A repair that would end after the last day of the year leaves the order open, without a
    // repair date.
    QDate repaired = day.addDays(random_.between(0, 6));
    if (repaired <= firm_.lastDay) {
        h.set(col::datum_pop, repaired);
        h.set(col::zakljucen, true);
    }
    h.set(col::garancija, random_.chance(100));
    Decimal total;
    std::vector<Row> lines;
    for (int k = random_.between(1, 3); k > 0; --k) {
        int a = random_.pick(firm_.services);
        Row line = servarti_.row();
        line.set(col::sif_dok, h[col::sif_dok]);
        line.set(col::sif_ar, article(a)[col::sif_ar]);
        line.set(col::naz_ar, article(a)[col::naz_ar]);
        line.set(col::kolicina, Decimal(random_.between(1, 4)));
        line.set(col::rabat, p[col::rabat]);
        line.set(col::date, day);
        sales::setPriceByQuantity(line, article(a), rate(a));
        sales::completeDeliveryLine(line, article(a), rate(a));
        total += sales::serviceTotalPart(line);
        lines.push_back(line);
    }
    h.set(col::znesek, total);
    servpart_.append(h);
    for (const Row& l : lines)
        servarti_.append(l);
    count(std::int64_t(lines.size()));
}

// Gift packages are made when they run short, from what their bills of materials find in stock.
void Year::workOrders(const QDate& day) {
    // Articles and their stocking data share one index. Each order issues its materials at once,
    // so a later product in the same pass sees only what is left of a shared component.
    for (size_t i = 0; i < firm_.articles.size(); ++i) {
        const Stocking& s = firm_.stocking[i];
        Row& product = firm_.articles[i];
        // A product is made only when its stock is below the minimum: with a minimum of 5, a stock
        // of 4 starts an order and 5 does not.
        if (s.kind != GoodsKind::Composite || product[col::sta_ar] >= product[col::min_ar]) continue;
        Decimal q = s.orderQuantity;
        // The scarcest component sets the quantity. With 9 in stock and 2 needed per unit, at most
        // 4 can be made, even if the usual order is 10.
        for (const Component& k : s.bill)
            q = min(q, (article(k.article)[col::sta_ar] / k.perUnit).truncated(0));
        if (q < Decimal(1)) continue;
        Row h = dobaproi_.row();
        h.set(col::sif_dok, Decimal(next("NALO")));
        h.set(col::datum_dok, day);
        h.set(col::sif_ar, product[col::sif_ar]);
        h.set(col::naz_ar, product[col::naz_ar]);
        h.set(col::kolicina, q);
        h.set(col::sif_up, firm_.user(3).code);
        h.set(col::sif_sm, "4");
        std::vector<Row> materials;
        std::vector<Decimal> prices;
        for (const Component& k : s.bill) {
            Row m = prevproi_.row();
            m.set(col::sif_dok, h[col::sif_dok]);
            m.set(col::sif_ar, article(k.article)[col::sif_ar]);
            m.set(col::naz_ar, article(k.article)[col::naz_ar]);
            m.set(col::kolicina, k.perUnit * q);
            materials.push_back(m);
            // The average price is noted before the material is issued, in the same order as the
            // materials, since the costing takes both lists together.
            prices.push_back(article(k.article)[col::povcena_ar]);
            stock::issue(article(k.article), m[col::kolicina]);
        }
        // Costing must precede the receipt, which takes the product into stock at the amount read
        // from the order.
        sales::costWorkOrder(h, materials, prices);
        stock::receive(product, q, h[col::znesek]);
        dobaproi_.append(h);
        for (const Row& m : materials)
            prevproi_.append(m);
        // The finished product is a movement too, hence one more than the materials.
        count(std::int64_t(materials.size()) + 1);
    }
}

// At each month's end one group is counted; now and then the shelf differs from the books.
void Year::inventoryCount(const QDate& day) {
    // The position in the group list is kept between calls, so successive months work through the
    // groups in turn. Groups without sellable articles are passed over, for at most one full
    // round.
    const auto& groups = goodsGroups();
    QString group;
    std::vector<int> counted;
    for (size_t tries = 0; tries < groups.size() && counted.empty(); ++tries) {
        group = QString::fromUtf8(groups[size_t(countedGroup_++ % int(groups.size()))].code);
        for (int a : firm_.sellable)
            if (article(a)[col::sif_gr] == group) counted.push_back(a);
    }
    if (counted.empty()) return;
    Row h = invepart_.row();
    h.set(col::sif_dok, Decimal(next("INVE")));
    h.set(col::datum_dok, day);
    h.set(col::sif_sm, "1");
    h.set(col::sif_up, firm_.user(3).code);
    h.set(col::komisija1, firm_.user(3).name);
    h.set(col::komsija2, firm_.users[3].name);
    h.set(col::komisija3, firm_.users[4].name);
    Decimal sum;
    std::vector<Row> lines;
    for (int a : counted) {
        Row line = invearti_.row();
        line.set(col::sif_dok, h[col::sif_dok]);
        stock::takeBookValues(line, article(a), rate(a));
        // The book quantity stands in the issue column after the book values are taken, and the
        // shelf agrees with it unless a difference is drawn.
        Decimal book = line[col::izdaja], shelf = book;
        if (random_.chance(150)) {
            // Weighed goods are off by up to 0.300 either way, in steps of a thousandth; the rest
            // are off by whole units, more often missing than surplus.
            Decimal off = firm_.stocking[size_t(a)].kind == GoodsKind::Weighed
                              ? Decimal::fromScaled(random_.between(-300, 300), 3)
                              : Decimal(random_.pick({-2, -1, -1, 1}));
            // A shelf can't hold less than nothing: a book stock of 1 with a difference of -2 is
            // counted as 0.
            shelf = max(Decimal(), book + off);
        }
        stock::completeCountLine(line, shelf);
        // Brings stock to the counted state: 10 in the issue column against 8 in the receipt
        // column issues 2, and 11 there puts 1 back.
        stock::issue(article(a), line[col::izdaja] - line[col::prejem]);
        sum += line[col::znesek];
        lines.push_back(line);
    }
    h.set(col::znesek, stock::countTotal(sum, firm_.decimals));
    invepart_.append(h);
    for (const Row& l : lines)
        invearti_.append(l);
    count(std::int64_t(lines.size()));
}

} // namespace zop::books::sample
