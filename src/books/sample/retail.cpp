// The till's receipts, the day close and the deposit of the takings.
#include "books/retail/till_line.h"
#include "books/sample/year.h"
#include "books/schema/columns.h"
#include "books/stock/live_stock.h"

namespace zop::books::sample {

using store::Row;

namespace {

// Trims both parts and joins them with the glue, which is left out when the second is blank: Breg
// and Bled with a comma give "Breg, Bled". The result is cut to 50 characters.
QString buyerLine(const QString& a, const QString& b, const QString& glue) {
    QString s = a.trimmed();
    if (!b.trimmed().isEmpty()) s += glue + b.trimmed();
    return s.left(50);
}

} // namespace

// Gathers the lines in memory first; stock and the receipt number are touched only when there is
// something to pay. Finished lines wait in dayJournal_ until closeDay writes them.
void Year::retailReceipt(const QDate& day) {
    // Picks the user at index 3 or 4, so the firm needs at least five users.
    const User& seller = firm_.users[size_t(3 + random_.below(2))];
    int lineCount = random_.pick({1, 1, 1, 2, 2, 2, 3, 3, 4, 5, 6, 8});
    std::vector<Row> lines;
    std::vector<int> articles;
    auto add = [&](int a, const Decimal& q) {
        Row line = malodnev_.row();
        line.set(col::datum_dok, day);
        line.set(col::sif_ar, article(a)[col::sif_ar]);
        line.set(col::naz_ar, article(a)[col::naz_ar]);
        line.set(col::kolicina, q);
        retail::fillTillLine(line, article(a), rate(a));
        line.set(col::sif_sm, "1");
        line.set(col::sif_up, seller.code);
        line.set(col::naz_up, seller.name);
        lines.push_back(std::move(line));
        articles.push_back(a);
    };
    for (int i = 0; i < lineCount; ++i) {
        int a = pickArticle();
        Decimal q = salesQuantity(a, false);
        if (article(a)[col::sta_ar] >= q) add(a, q);
    }
    if (lines.empty()) return;
    // Now and then a customer brings a piece back with the next purchase.
    if (random_.chance(15)) {
        int a = pickArticle();
        // The returned piece lowers the amount due. If that leaves nothing to pay, the whole
        // receipt is dropped below.
        if (firm_.stocking[size_t(a)].kind == GoodsKind::Pieces) add(a, Decimal(-1));
    }
    if (random_.chance(30)) {
        Decimal discount(random_.pick({3, 5, 10}));
        for (Row& l : lines)
            l.set(col::rabat, discount);
    }
    // The lines already carry their discount percentage here, but applyDiscount runs on them only
    // afterwards, once for each line.
    Decimal pay = retail::amountToPay(lines);
    if (pay <= Decimal()) return;

    // No exit follows this point, so every number taken belongs to a receipt that reaches the
    // journal.
    std::int64_t number = next("MALO");
    int kind = 1;
    QString v1, v2, v3 = QStringLiteral("ID številka:");
    if (random_.chance(40)) {
        const Row& buyer = partner(random_.pick(firm_.customers));
        kind = 2;
        v1 = buyerLine(buyer[col::naz_pl_pp], buyer[col::naz1_pl_pp], QStringLiteral(" "));
        v2 = buyerLine(buyer[col::nas_pl_pp], buyer[col::kraj_pl_pp], QStringLiteral(", "));
        v3 = (QStringLiteral("ID ŠT. KUPCA:") + buyer[col::davcna_st].trimmed()).left(50);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        Row& l = lines[i];
        retail::applyDiscount(l);
        l.set(col::sif_dok, Decimal(number));
        l.set(col::vrsta1, v1);
        l.set(col::vrsta2, v2);
        l.set(col::vrsta3, v3);
        l.set(col::davcni_zav_n, Decimal(kind));
        if (article(articles[i])[col::skl_ar]) stock::issue(article(articles[i]), l[col::kolicina]);
    }
    // The payment is entered on the first line alone, so that closeDay, which adds up all lines,
    // counts each receipt once.
    Row& first = lines.front();
    // Out of 100 draws 62 are cash, 32 card, 4 cheque and 2 voucher.
    int how = random_.below(100);
    if (how < 62) {
        first.set(col::gotovina, pay);
    } else if (how < 94) {
        first.set(col::kartica, pay);
        first.set(col::kartica_vr, Decimal(random_.between(1, int(firm_.cardCodes.size()))));
    } else if (how < 98) {
        first.set(col::cek, pay);
    } else {
        // The voucher never exceeds the amount due. For 2400 to pay, a 1000 voucher leaves 1400 in
        // cash, while a 3000 one counts as 2400 and leaves none.
        Decimal voucher = min(pay, Decimal(1000 * random_.between(1, 3)));
        first.set(col::bon, voucher);
        first.set(col::gotovina, pay - voucher);
    }
    count(std::int64_t(lines.size()));
    for (Row& l : lines)
        dayJournal_.push_back(std::move(l));
}

void Year::closeDay(const QDate& day) {
    // A day without receipts gets neither a closing number nor a deposit.
    if (dayJournal_.empty()) return;
    std::int64_t number = next("ZAKL");
    Decimal cash, cheques, cards;
    for (Row& l : dayJournal_) {
        l.set(col::sif_zak, Decimal(number));
        l.set(col::datum_zak, day);
        l.set(col::zakljuc, true);
        cash += l[col::gotovina];
        cheques += l[col::cek];
        cards += l[col::kartica];
        malodnev_.append(l);
    }
    dayJournal_.clear();

    Row deposit = malopolo_.row();
    deposit.set(col::datum_dok, day);
    static const std::pair<NumberCol, int> pieces[] = {
        {col::sit10000, 10000}, {col::sit5000, 5000}, {col::sit1000, 1000}, {col::sit500, 500},
        {col::sit200, 200},     {col::sit100, 100},   {col::sit50, 50},     {col::sit20, 20},
        {col::sit10, 10},       {col::sit5, 5},       {col::sit2, 2},       {col::sit1, 1}};
    // Splits the cash from the largest piece down, which relies on the descending order above:
    // 18760 gives one 10000, one 5000, three 1000 and one each of 500, 200, 50 and 10. The last
    // piece is 1, so no whole amount is left over.
    std::int64_t left = cash.toInt64();
    for (const auto& [key, value] : pieces) {
        deposit.set(key, Decimal(left / value));
        left %= value;
    }
    deposit.set(col::pologceki, cheques);
    deposit.set(col::pologkart, cards);
    // Called after all the piece counts are set, since it is handed the deposit row to work from.
    retail::countCash(deposit);
    malopolo_.append(deposit);
}

} // namespace zop::books::sample
