/*
 * Runs the firm's year day by day and decides how much of each kind of document is written. The
 * constructor opens a writer per table and sets up the weights and counters; run() then books the
 * opening balance and walks the calendar. Each shop day has a goal for the running count of
 * movements, and random documents are written until it is met. The document methods share the
 * firm's articles, whose stock changes as they go, so their order within a day affects the result.
 */
#include "books/sample/year.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"

#include <algorithm>

namespace zop::books::sample {

using store::Row;

namespace {

// Gregorian Easter in whole-number arithmetic, where every division drops its remainder. For 2001,
// h is 18, l is 6 and m is 0, so the sum is 138, which gives month 4 and day 15.
QDate easterSunday(int y) {
    int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    int m = (a + 11 * h + 22 * l) / 451;
    return QDate(y, (h + l - 7 * m + 114) / 31, (h + l - 7 * m + 114) % 31 + 1);
}

} // namespace

Year::Year(store::Connection& c, Random& random, Firm& firm, std::int64_t movements)
    : c_(c)
    , random_(random)
    , firm_(firm)
    , target_(movements)
    , zacearti_(c, "main", tables::zacearti, firm.firstDay)
    , naropart_(c, "main", tables::naropart, firm.firstDay)
    , naroarti_(c, "main", tables::naroarti, firm.firstDay)
    , prevpart_(c, "main", tables::prevpart, firm.firstDay)
    , prevarti_(c, "main", tables::prevarti, firm.firstDay)
    , konspart_(c, "main", tables::konspart, firm.firstDay)
    , konsarti_(c, "main", tables::konsarti, firm.firstDay)
    , dobapart_(c, "main", tables::dobapart, firm.firstDay)
    , dobaarti_(c, "main", tables::dobaarti, firm.firstDay)
    , racu_(c, "main", tables::racu, firm.firstDay)
    , dobrpart_(c, "main", tables::dobrpart, firm.firstDay)
    , dobrarti_(c, "main", tables::dobrarti, firm.firstDay)
    , revepart_(c, "main", tables::revepart, firm.firstDay)
    , revearti_(c, "main", tables::revearti, firm.firstDay)
    , dobaproi_(c, "main", tables::dobaproi, firm.firstDay)
    , prevproi_(c, "main", tables::prevproi, firm.firstDay)
    , servpart_(c, "main", tables::servpart, firm.firstDay)
    , servarti_(c, "main", tables::servarti, firm.firstDay)
    , invepart_(c, "main", tables::invepart, firm.firstDay)
    , invearti_(c, "main", tables::invearti, firm.firstDay)
    , malodnev_(c, "main", tables::malodnev, firm.firstDay)
    , malopolo_(c, "main", tables::malopolo, firm.firstDay)
    , orderReceived_(c, "main", tables::naroarti, {"odprema"})
    , consignmentLeft_(c, "main", tables::konsarti, {"kolicina", "znesek"})
    , loanLeft_(c, "main", tables::revearti, {"kolicina", "znesek"})
    , noteInvoiced_(c, "main", tables::dobapart, {"sif_ra"}) {
    // Running sums in the order of the sellable articles, so a position in one list is a position
    // in the other.
    std::int64_t sum = 0;
    for (int i : firm_.sellable)
        cumulativeWeights_.push_back(sum += firm_.stocking[size_t(i)].weight);
    // Every type gets an entry at zero, so its first document is number 1 and unused types also
    // reach the stored counters.
    for (const char* t : {"PREV", "NARO", "KONS", "NALO", "SERV", "DOBA", "RACU", "PRED", "DOBR", "ZAKL",
                          "REVE", "INVE", "MALO", "PREJ"})
        numbers_[QString::fromLatin1(t)] = 0;
}

// ---- Calendar

bool Year::isHoliday(const QDate& d) const {
    static const int fixed[][2] = {{1, 1},  {1, 2},  {2, 8},   {4, 27}, {5, 1},   {5, 2},
                                   {6, 25}, {8, 15}, {10, 31}, {11, 1}, {12, 25}, {12, 26}};
    for (auto& f : fixed)
        if (d.month() == f[0] && d.day() == f[1]) return true;
    // Easter Monday is the one movable holiday tested: 16 April in 2001.
    return d == easterSunday(d.year()).addDays(1);
}

bool Year::isWorkday(const QDate& d) const {
    return d.dayOfWeek() <= 5 && !isHoliday(d);
}

// Saturday is a shop day but not a workday.
bool Year::isShopDay(const QDate& d) const {
    return d.dayOfWeek() <= 6 && !isHoliday(d);
}

std::int64_t Year::next(const char* type) {
    return ++numbers_[QString::fromLatin1(type)];
}

bool Year::isVatPayer(int p) const {
    return partner(p)[col::davcni_zav];
}

// ---- Choosing what sells

int Year::pickArticle() {
    // Draws from 0 up to the total weight less one and takes the first running sum above it. With
    // weights 5, 3 and 2 the sums are 5, 8 and 10: a draw of 4 picks the first article, and 5 the
    // second. An article of weight 0 is never picked.
    std::int64_t r = std::int64_t(random_.next() % std::uint64_t(cumulativeWeights_.back()));
    auto it = std::upper_bound(cumulativeWeights_.begin(), cumulativeWeights_.end(), r);
    return firm_.sellable[size_t(it - cumulativeWeights_.begin())];
}

Decimal Year::salesQuantity(int a, bool wholesale) {
    const Stocking& s = firm_.stocking[size_t(a)];
    // Drawn for every kind, even those that don't use it. Moving it would shift the random
    // sequence and change all the rows that follow.
    int r = random_.below(100);
    switch (s.kind) {
    case GoodsKind::Weighed:
        return wholesale ? Decimal(random_.between(1, 10))
                         : Decimal::fromScaled(random_.between(150, 2500), 3);
    case GoodsKind::Composite:
        return Decimal(wholesale ? random_.between(1, 3) : 1);
    case GoodsKind::Pieces:
    case GoodsKind::Service:
        break;
    }
    // Of 100 draws, 70 mean one piece, 20 two, 7 three, and the last 3 a bulk purchase of 10 to
    // 12.
    if (!wholesale) return Decimal(r < 70 ? 1 : r < 90 ? 2 : r < 97 ? 3 : random_.between(10, 12));
    return Decimal(r < 72   ? random_.between(1, 6)
                   : r < 96 ? random_.between(10, 20)
                            : random_.between(50, 55));
}

// ---- The year

void Year::run() {
    openingBalance();
    int shopDays = 0;
    for (QDate d = firm_.firstDay; d <= firm_.lastDay; d = d.addDays(1))
        shopDays += isShopDay(d) ? 1 : 0;
    // Measured after the opening balance, so the days share out only what is still missing from
    // the target.
    const std::int64_t base = moved_;
    int shopIndex = 0;
    // True for a workday with no other workday after it in the same month.
    auto lastWorkdayOfMonth = [&](const QDate& d) {
        for (QDate n = d.addDays(1); n.month() == d.month(); n = n.addDays(1))
            if (isWorkday(n)) return false;
        return isWorkday(d);
    };
    // True for the last workday up to the 15th. In April 2001 that is Friday the 13th, as the 14th
    // is a Saturday and the 15th a Sunday.
    auto midMonth = [&](const QDate& d) {
        if (!isWorkday(d) || d.day() > 15) return false;
        for (QDate n = d.addDays(1); n.day() <= 15 && n.month() == d.month(); n = n.addDays(1))
            if (isWorkday(n)) return false;
        return true;
    };
    for (QDate d = firm_.firstDay; d <= firm_.lastDay; d = d.addDays(1)) {
        const bool work = isWorkday(d), shop = isShopDay(d);
        if (work) {
            // Deliveries and gift packages come before the day's sales, so the shop can already
            // sell them.
            receiveOrders(d);
            workOrders(d);
        }
        if (shop) {
            // The goal is a running total: from 100 to a target of 1100 over 300 shop days, the
            // third day aims for 110. Multiplying before dividing makes the last day land exactly
            // on the target, and a day that falls short is caught up on the next.
            std::int64_t goal = base + (target_ - base) * ++shopIndex / shopDays;
            // Some attempts write nothing, for instance when stock is short, so 50 fruitless ones
            // in a row end the day instead of looping forever.
            for (int idle = 0; moved_ < goal && idle < 50;) {
                std::int64_t before = moved_;
                int k = random_.below(100);
                // On a shop day that isn't a workday, retail receipts are the only documents.
                if (!work || k < 58)
                    retailReceipt(d);
                else if (k < 82)
                    deliveryNote(d);
                else if (k < 85)
                    deliverFromLoan(d);
                else if (k < 87)
                    loan(d);
                else if (k < 89)
                    creditNote(d);
                else if (k < 93)
                    serviceOrder(d);
                else if (k < 95)
                    consignmentReceipt(d);
                else if (k < 97)
                    directReceipt(d);
                else
                    levelPrices(d);
                idle = moved_ == before ? idle + 1 : 0;
            }
        }
        if (work) placeOrders(d);
        if (lastWorkdayOfMonth(d)) {
            // Comes after the day's trading, so the count starts from stock that already reflects
            // it.
            inventoryCount(d);
            takeOverConsignment(d);
        }
        // Delivery notes are invoiced in batches, twice a month; the last days of the year wait.
        if (midMonth(d) || (lastWorkdayOfMonth(d) && d.month() < 12)) invoiceNotes(d);
        if (shop) closeDay(d);
    }
}

} // namespace zop::books::sample
