// Opening balance, orders to suppliers and their receipts, consignment and price levelling.
#include "books/masterdata/prices.h"
#include "books/purchasing/purchase_line.h"
#include "books/sample/year.h"
#include "books/schema/columns.h"
#include "books/stock/live_stock.h"

namespace zop::books::sample {

using store::Row;

namespace {

// Fills a line with the article's present data: its ncena_ar becomes the line's cena, and the rate
// comes from the caller. Quantity and computed amounts are not touched, so callers set the
// quantity and any differing price afterwards and only then complete the line.
void copyArticle(Row& line, const Row& article, const Decimal& rate) {
    line.set(col::sif_ar, article[col::sif_ar]);
    line.set(col::naz_ar, article[col::naz_ar]);
    line.set(col::cena, article[col::ncena_ar]);
    line.set(col::rabat, article[col::rabat]);
    line.set(col::sif_da, article[col::sif_da]);
    line.set(col::stopnja_da, rate);
    line.set(col::mpcena, article[col::mpcena_ar]);
}

// "Zapiši" of a receipt or consignment line writes the discount and the web price into the article.
void writeBack(Row& article, const Row& line) {
    article.set(col::rabat, line[col::rabat]);
    // The web price is worked out after the discount is stored, so webPrice is given the article
    // with its new discount.
    article.set(col::webcena_ar, webPrice(article));
}

} // namespace

// Gives each sellable article that is not composite an opening line and receives it into the live
// stock, so later orders and sales start from goods on hand. Composite articles, which have a bill
// of materials, are passed over.
void Year::openingBalance() {
    for (int a : firm_.sellable) {
        const Stocking& s = firm_.stocking[size_t(a)];
        if (s.kind == GoodsKind::Composite) continue;
        Row line = zacearti_.row();
        copyArticle(line, article(a), rate(a));
        // One, one and a half or two reorder quantities: with an order quantity of 10 and a draw
        // of 3 this is 10 * 3 / 2 = 15.
        line.set(col::kolicina, s.orderQuantity * Decimal(random_.between(2, 4)) / Decimal(2));
        line.set(col::kolicina, line[col::kolicina].rounded(0));
        // An opening line has no supplier, so input VAT is set without the isVatPayer test that
        // receipts make.
        purchasing::setInputVat(line);
        purchasing::completeLine(line);
        stock::receive(article(a), line[col::kolicina], purchasing::valueWithoutVat(line));
        zacearti_.append(line);
        count(1);
    }
}

// Takes the next PREV number at once but does not append the row. Callers therefore ask for a
// header only when the document is certain to be written, and add the total and append it
// themselves.
Row Year::receiptHeader(const QDate& day, int supplier) {
    Row h = prevpart_.row();
    h.set(col::sif_dok, Decimal(next("PREV")));
    h.set(col::sif_pp, partner(supplier)[col::sif_pp]);
    h.set(col::sif_sm, "1");
    h.set(col::sif_up, firm_.user(3).code);
    h.set(col::datum_dok, day);
    // The invoice is dated zero to two days before the goods arrive, and the payment term runs
    // from the invoice date, not from the receipt.
    QDate invoiced = day.addDays(-random_.below(3));
    h.set(col::datum_racu, invoiced);
    // The year is padded to two digits, so 2001 ends the number as in 4-1234/01.
    h.set(col::stev_racu, QStringLiteral("%1-%2/%3")
                              .arg(random_.between(1, 9))
                              .arg(random_.between(100, 9999))
                              .arg(firm_.year % 100, 2, 10, QChar(u'0')));
    h.set(col::datum_val, invoiced.addDays(partner(supplier)[col::sif_va].toInt()));
    h.set(col::date, day);
    return h;
}

// Builds one receipt line and lets it act on the article at once: purchase price, discount, web
// price and stock all change here. The line itself is returned unsaved, so a caller that dropped
// it would leave stock without a document.
Row Year::receiptLine(const Row& header, int a, const Decimal& quantity, const Decimal& price,
                      const Decimal& discount, int supplier) {
    Row line = prevarti_.row();
    line.set(col::sif_dok, header[col::sif_dok]);
    copyArticle(line, article(a), rate(a));
    line.set(col::kolicina, quantity);
    line.set(col::cena, price);
    line.set(col::rabat, discount);
    // A new price becomes the article's own, so the next order to the supplier is written at it.
    if (line[col::cena] != article(a)[col::ncena_ar]) article(a).set(col::ncena_ar, line[col::cena]);
    if (isVatPayer(supplier)) purchasing::setInputVat(line);
    purchasing::completeLine(line);
    writeBack(article(a), line);
    // The stock value is taken from the completed line, so this has to follow completeLine.
    // Articles without the skl_ar flag get a line but no stock movement.
    if (article(a)[col::skl_ar]) stock::receive(article(a), quantity, purchasing::valueWithoutVat(line));
    return line;
}

// Each supplier is ordered from on a weekday of its own, everything of its that runs short.
void Year::placeOrders(const QDate& day) {
    // The map walks the suppliers in index order, so order numbers and random draws fall the same
    // way on every run with the same seed.
    std::map<int, std::vector<int>> bySupplier;
    for (int a : firm_.sellable) {
        Stocking& s = firm_.stocking[size_t(a)];
        // The remainder plus one gives 1 to 5, Monday to Friday in Qt's count: supplier 7 is
        // ordered from on day 3, Wednesday. Articles with no supplier or with an order already on
        // its way are left out, the latter so that low stock does not order them again each week.
        if (s.supplier < 0 || s.ordered || s.supplier % 5 + 1 != day.dayOfWeek() ||
            article(a)[col::sta_ar] >= article(a)[col::min_ar])
            continue;
        bySupplier[s.supplier].push_back(a);
    }
    for (auto& [supplier, list] : bySupplier) {
        Row h = naropart_.row();
        PendingOrder order{next("NARO"), supplier, day.addDays(random_.between(1, 3)), {}};
        h.set(col::sif_dok, Decimal(order.number));
        h.set(col::sif_pp, partner(supplier)[col::sif_pp]);
        h.set(col::sif_up, firm_.user(3).code);
        h.set(col::datum_dok, day);
        h.set(col::rok_dobave, QStringLiteral("%1 dni").arg(order.due.toJulianDay() - day.toJulianDay()));
        h.set(col::narocil, random_.pick({"Dostava", "Dostava", "Osebni prevzem"}));
        naropart_.append(h);
        for (int a : list) {
            Row line = naroarti_.row();
            line.set(col::sif_dok, Decimal(order.number));
            line.set(col::sif_ar, article(a)[col::sif_ar]);
            line.set(col::naz_ar, article(a)[col::naz_ar]);
            line.set(col::kolicina, firm_.stocking[size_t(a)].orderQuantity);
            line.set(col::cena, article(a)[col::ncena_ar]);
            // The record number stays with the row kept in the pending order, so that
            // receiveOrders can update this same record when the goods come.
            line.setRecno(naroarti_.append(line));
            order.lines.push_back({line, a, supplier});
            firm_.stocking[size_t(a)].ordered = true;
        }
        orders_.push_back(std::move(order));
    }
}

void Year::receiveOrders(const QDate& day) {
    // Erasing moves the next order into position i, so the index advances only past orders that
    // are not yet due.
    for (size_t i = 0; i < orders_.size();) {
        PendingOrder& order = orders_[i];
        if (order.due > day) {
            ++i;
            continue;
        }
        Row h = receiptHeader(day, order.supplier);
        Decimal total;
        for (OpenLine& o : order.lines) {
            // What is still to come is the ordered quantity less odprema. A short delivery brings
            // 50 to 90 percent of it, so 20 open with a draw of 7 gives 14.
            Decimal open = o.row[col::kolicina] - o.row[col::odprema];
            // Most orders come whole; some short, and a supplier may raise a price.
            Decimal q =
                random_.chance(900) ? open : (open * Decimal(random_.between(5, 9)) / Decimal(10)).rounded(0);
            Decimal price = o.row[col::cena];
            // The factor runs from 95 to 108 percent, so a price may also fall: 200 becomes 190 at
            // the lowest draw.
            if (random_.chance(120)) price = price * Decimal(random_.between(95, 108)) / Decimal(100);
            // Rounding a small share could leave nothing, so at least one unit is received.
            if (q <= Decimal()) q = Decimal(1);
            Row line = receiptLine(h, o.article, q, price, article(o.article)[col::rabat], order.supplier);
            total += purchasing::receiptTotalPart(line);
            prevarti_.append(line);
            o.row.set(col::odprema, o.row[col::odprema] + q);
            orderReceived_.update(o.row);
            // Cleared after a short delivery too, because the whole order is dropped below. The
            // missing rest is not awaited; placeOrders may order the article afresh once its stock
            // is under the minimum.
            firm_.stocking[size_t(o.article)].ordered = false;
            count(1);
        }
        h.set(col::znesek, total);
        prevpart_.append(h);
        orders_.erase(orders_.begin() + std::ptrdiff_t(i));
    }
}

// A receipt without an order behind it: one to four lines drawn from one supplier's goods, each
// for half the reorder quantity but at least one unit. The same article may be drawn twice, and
// pending orders are not touched.
void Year::directReceipt(const QDate& day) {
    int supplier = random_.pick(firm_.suppliers);
    std::vector<int> goods;
    for (int a : firm_.sellable)
        if (firm_.stocking[size_t(a)].supplier == supplier) goods.push_back(a);
    // Leaving before receiptHeader keeps a supplier without goods from using up a document number.
    if (goods.empty()) return;
    Row h = receiptHeader(day, supplier);
    Decimal total;
    std::vector<Row> lines;
    for (int k = random_.between(1, 4); k > 0; --k) {
        int a = random_.pick(goods);
        Decimal q = (firm_.stocking[size_t(a)].orderQuantity / Decimal(2)).rounded(0);
        lines.push_back(receiptLine(h, a, max(q, Decimal(1)), article(a)[col::ncena_ar],
                                    article(a)[col::rabat], supplier));
        total += purchasing::receiptTotalPart(lines.back());
    }
    h.set(col::znesek, total);
    prevpart_.append(h);
    for (const Row& l : lines)
        prevarti_.append(l);
    count(std::int64_t(lines.size()));
}

void Year::consignmentReceipt(const QDate& day) {
    int supplier = random_.pick(firm_.consignors);
    Row h = konspart_.row();
    h.set(col::sif_pp, partner(supplier)[col::sif_pp]);
    h.set(col::sif_up, firm_.user(3).code);
    h.set(col::sif_sm, "1");
    h.set(col::datum_dok, day);
    h.set(col::datum_racu, day);
    h.set(col::stev_racu, QStringLiteral("K-%1").arg(random_.between(100, 9999)));
    std::vector<Row> lines;
    std::vector<int> articles;
    Decimal total, vat;
    for (int k = random_.between(2, 6); k > 0; --k) {
        int a = pickArticle();
        // A skipped draw still counts, so the document may end up with fewer lines than drawn, or
        // none.
        if (firm_.stocking[size_t(a)].kind != GoodsKind::Pieces) continue;
        Row line = konsarti_.row();
        copyArticle(line, article(a), rate(a));
        line.set(col::kolicina, Decimal(random_.between(5, 30)));
        if (isVatPayer(supplier)) purchasing::setInputVat(line);
        purchasing::completeLine(line);
        writeBack(article(a), line);
        stock::receive(article(a), line[col::kolicina], purchasing::valueWithoutVat(line));
        total += line[col::znesek];
        // davek_n is an amount per unit, hence the multiplication by the quantity.
        vat += line[col::kolicina] * line[col::davek_n];
        lines.push_back(line);
        articles.push_back(a);
    }
    if (lines.empty()) return;
    // The number is taken only once there is a line to write, which is why the lines receive it
    // afterwards.
    h.set(col::sif_dok, Decimal(next("KONS")));
    h.set(col::znesek, total);
    h.set(col::davek, vat);
    konspart_.append(h);
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i].set(col::sif_dok, h[col::sif_dok]);
        // The record number is set before the row is copied into consignment_, since
        // takeOverConsignment later updates the record through that copy.
        lines[i].setRecno(konsarti_.append(lines[i]));
        consignment_.push_back({lines[i], articles[i], supplier});
    }
    count(std::int64_t(lines.size()));
}

// At the month's end what was sold of the consignment is taken into a receipt: the consignment
// line gives up its quantity and value, the receipt brings its own, the rest stays on consignment.
void Year::takeOverConsignment(const QDate& day) {
    std::map<int, std::vector<size_t>> bySupplier;
    for (size_t i = 0; i < consignment_.size(); ++i)
        if (consignment_[i].row[col::kolicina] > Decimal() && random_.chance(600))
            bySupplier[consignment_[i].partner].push_back(i);
    for (auto& [supplier, open] : bySupplier) {
        Row h = receiptHeader(day, supplier);
        Decimal total;
        std::vector<Row> lines;
        for (size_t i : open) {
            OpenLine& k = consignment_[i];
            Row& a = article(k.article);
            Decimal held = k.row[col::kolicina];
            // The quantity is drawn, not read from the sales: from 1 up to all that is held.
            Decimal q = Decimal(random_.between(1, int(held.toInt64())));
            // The whole holding is taken out at its old value, then put back in two parts: q
            // through the receipt line and the rest from the consignment line. For a stocked
            // article with 10 held and 4 taken over, the moves are -10, +4 and +6, so the quantity
            // stays the same and only the value can shift.
            stock::receive(a, -held, -purchasing::valueWithoutVat(k.row));
            Row line = receiptLine(h, k.article, q, k.row[col::cena], k.row[col::rabat], supplier);
            total += purchasing::receiptTotalPart(line);
            lines.push_back(line);
            k.row.set(col::kolicina, held - q);
            // The amounts must be computed again for the smaller quantity before the rest is
            // valued and the record updated.
            purchasing::completeLine(k.row);
            stock::receive(a, k.row[col::kolicina], purchasing::valueWithoutVat(k.row));
            consignmentLeft_.update(k.row);
        }
        h.set(col::znesek, total);
        prevpart_.append(h);
        for (const Row& l : lines)
            prevarti_.append(l);
        count(std::int64_t(lines.size()));
    }
    // Used-up lines are removed only now, because bySupplier holds positions in this vector that
    // an earlier removal would shift.
    std::erase_if(consignment_, [](const OpenLine& k) { return k.row[col::kolicina].isZero(); });
}

// Books a price change as pairs of lines: the stock on hand at the new retail price, then the same
// quantity negated at the old one. The quantities cancel, as 8 and -8, and live stock is not
// moved.
void Year::levelPrices(const QDate& day) {
    Row h = prevpart_.row();
    std::vector<Row> lines;
    for (int k = random_.between(1, 3); k > 0; --k) {
        int a = pickArticle();
        Row& art = article(a);
        if (firm_.stocking[size_t(a)].kind != GoodsKind::Pieces || art[col::sta_ar] <= Decimal()) continue;
        Decimal old = art[col::mpcena_ar];
        Decimal changed = old * Decimal(100 + random_.pick({-12, -8, -5, 5, 7, 10, 15})) / Decimal(100);
        changed = shelfPrice(changed);
        // Shelf rounding can lead back to the old price, and then there is nothing to book.
        if (changed == old || changed <= Decimal()) continue;
        Row first = prevarti_.row();
        copyArticle(first, art, rate(a));
        first.set(col::kolicina, art[col::sta_ar]);
        first.set(col::mpcena, changed);
        purchasing::completeLevellingLine(first);
        // The article changes at once, so if it is drawn again in this document, the next pair
        // starts from the new price. The values are read back from the completed line to keep
        // article and document alike.
        art.set(col::mpcena_ar, first[col::mpcena]);
        art.set(col::pcena_ar, first[col::pcena]);
        art.set(col::rabat, first[col::rabat]);
        art.set(col::webcena_ar, webPrice(art));
        priceTiers(art); // the tiers follow the new price
        Row second = first;
        second.set(col::mpcena, old);
        second.set(col::kolicina, -first[col::kolicina]);
        purchasing::completeLevellingLine(second);
        lines.push_back(first);
        lines.push_back(second);
    }
    if (lines.empty()) return;
    h.set(col::sif_dok, Decimal(next("PREV")));
    h.set(col::sif_pp, "NIVELACIJA");
    h.set(col::sif_sm, "1");
    h.set(col::sif_up, firm_.user(3).code);
    h.set(col::datum_dok, day);
    h.set(col::date, day);
    h.set(col::opombe, "Nivelacija cen");
    Decimal total;
    for (Row& l : lines) {
        l.set(col::sif_dok, h[col::sif_dok]);
        total += l[col::znesek];
    }
    h.set(col::znesek, total);
    prevpart_.append(h);
    for (const Row& l : lines)
        prevarti_.append(l);
    count(std::int64_t(lines.size()));
}

} // namespace zop::books::sample
