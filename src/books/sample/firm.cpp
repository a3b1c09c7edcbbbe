/*
 * Builds the sample firm: lookup lists, partners, articles with prices, bills of materials and
 * stock sizes. makeFirm runs the steps in a fixed order, each leaning on what earlier ones left in
 * Firm: articles need tax rates and suppliers, bills need the pieces' retail prices, stock sizes
 * need the articles' weights. Lists, partners, groups and bills are written along the way, while
 * the articles stay in memory until writeArticles is called. Partners and articles are referred to
 * by their position in the Firm vectors, so neither may be reordered once an index has been taken.
 */
#include "books/sample/firm.h"

#include "books/masterdata/prices.h"
#include "books/sample/names.h"
#include "books/sample/writer.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/ean.h"
#include "core/procedures.h"
#include "store/table.h"

#include <QSet>
#include <algorithm>

namespace zop::books::sample {

using store::Row;

// A tax code without a rate counts as zero per cent; find is used so that a lookup adds no entry
// to the map.
Decimal Firm::rateOf(const Row& article) const {
    auto it = rates.find(article[col::sif_da]);
    return it == rates.end() ? Decimal() : it->second;
}

// The first user with exactly this level, else the first in the list: level 4, which no user
// written below has, gives the administrator. `users` must not be empty, as front() on an empty
// vector is undefined.
const User& Firm::user(int level) const {
    for (const User& u : users)
        if (u.level == level) return u;
    return users.front();
}

namespace {

Decimal tolars(std::int64_t t) {
    return Decimal(t);
}

QString qs(const char* s) {
    return QString::fromUtf8(s);
}

void writeSmallLists(store::Connection& c, Firm& firm) {
    QDate day = firm.firstDay;
    Appender davk(c, "sifranti", tables::davk, day), valu(c, "sifranti", tables::valu, day),
        stm(c, "sifranti", tables::stm, day), deen(c, "sifranti", tables::deen, day),
        cards(c, "main", tables::malokart, day), upor(c, "sifranti", tables::upor, day);
    struct Tax {
        const char *code, *name;
        int rate;
    };
    for (const Tax& t : {Tax{"1", "DDV 19%", 19}, Tax{"2", "DDV 8%", 8}, Tax{"BREZ", "BREZ DDV", 0}}) {
        Row r = davk.row();
        r.set(col::sif_da, t.code);
        r.set(col::naz_da, t.name);
        r.set(col::stopnja_da, Decimal(t.rate));
        davk.appendNew(r, col::sif_da);
    }
    // The rates as the installation has them, its own rows included.
    store::Statement rates = c.prepare("SELECT sif_da, stopnja_da FROM sifranti.davk");
    while (rates.step())
        firm.rates[rates.text(0)] = Decimal::fromStored(rates.integer(1), 2);
    // writePartners picks payment terms by these codes, so a term used there has to be in this
    // list.
    for (int days : {0, 8, 15, 30, 60}) {
        Row r = valu.row();
        r.set(col::sif_va, QString::number(days));
        r.set(col::naz_va, days ? QStringLiteral("%1 DNI").arg(days) : QStringLiteral("TAKOJ"));
        r.set(col::dni_va, Decimal(days));
        valu.appendNew(r, col::sif_va);
    }
    const char* centres[][2] = {{"1", "TRGOVINA"}, {"2", "VELEPROD."}, {"3", "SERVIS"}, {"4", "DELAVNICA"}};
    for (auto& s : centres) {
        Row r = stm.row();
        r.set(col::sif_sm, s[0]);
        r.set(col::naz_sm, s[1]);
        stm.appendNew(r, col::sif_sm);
    }
    const char* currencies[][2] = {
        {"SIT", "1"}, {"EUR", "217.9797"}, {"USD", "242.7490"}, {"CHF", "143.4501"}};
    for (auto& d : currencies) {
        Row r = deen.row();
        r.set(col::sif_de, d[0]);
        r.set(col::tecaj_de, Decimal::mustParse(d[1]));
        deen.appendNew(r, col::sif_de);
    }
    const char* cardNames[] = {"ACTIVA", "KARANTA", "MASTERCARD", "VISA", "DINERS", "AMERICAN EXPRESS"};
    // Asked once before the loop, so that the rows appended here do not change the answer: either
    // all six cards are written or none. Their numbers 1 to 6 match the codes makeFirm puts in
    // cardCodes.
    const bool noCards = cards.isEmpty();
    for (int i = 0; i < 6 && noCards; ++i) {
        Row r = cards.row();
        r.set(col::kartica_vr, Decimal(i + 1));
        r.set(col::kartica_ime, cardNames[i]);
        cards.append(r);
    }
    firm.users = {{"1", "ADMINISTRATOR", 5},
                  {"2", "MOJCA BREZNIK", 3},
                  {"3", "PETRA KOS", 2},
                  {"4", "ANA NOVAK", 1},
                  {"5", "LUKA ZUPAN", 1}};
    for (const User& u : firm.users) {
        Row r = upor.row();
        r.set(col::sif_up, u.code);
        r.set(col::naz_up, u.name);
        r.set(col::sto_up, Decimal(u.level));
        upor.appendNew(r, col::sif_up); // an installation's administrator keeps their password
    }
}

// ---- Partners

QString taxNumber(Random& random, QSet<QString>& taken) {
    // Draws until a number passes. The first seven digits are weighted 8 down to 2 and the eighth
    // brings the sum up to a multiple of 11: for 1234567 the sum is 112, the remainder 2 and the
    // check digit 9, giving 12345679. `taken` keeps the numbers unique among the partners.
    for (;;) {
        QString n = QString::number(random.between(1, 9));
        for (int i = 0; i < 6; ++i)
            n += QChar(u'0' + random.below(10));
        int sum = 0;
        for (int i = 0; i < 7; ++i)
            sum += (n[i].unicode() - u'0') * (8 - i);
        // A remainder of 1 would call for a check digit of 10, which does not fit in one place.
        if (sum % 11 == 1) continue; // such numbers are never given out
        n += QChar(u'0' + (sum % 11 == 0 ? 0 : 11 - sum % 11));
        if (CHECK_DS(n) && !taken.contains(n)) {
            taken.insert(n);
            return n;
        }
    }
}

// Six digits, a check digit and the unit "000".
QString registrationNumber(Random& random) {
    QString n = QString::number(random.between(1, 9));
    for (int i = 0; i < 5; ++i)
        n += QChar(u'0' + random.below(10));
    int sum = 0;
    for (int i = 0; i < 6; ++i)
        sum += (n[i].unicode() - u'0') * (7 - i);
    // Weights run from 7 down to 2: 123457 sums to 79, remainder 2, check digit 9, so the number
    // becomes 1234579000. Remainders 0 and 1 both give 0, so unlike in taxNumber nothing is drawn
    // again.
    int r = sum % 11;
    return n + QChar(u'0' + (r <= 1 ? 0 : 11 - r)) + QStringLiteral("000");
}

QString giroAccount(Random& random) {
    const QString vz = QStringLiteral("50100"), eb = QString::number(random.pick({601, 603, 620, 630}));
    for (;;) {
        QString p;
        for (int i = 0; i < 7; ++i)
            p += QChar(u'0' + random.below(10));
        // The two control digits are found by trying all hundred pairs against CHECK_PARTIJA
        // instead of being computed. If no pair fits, the outer loop draws seven new digits; the
        // unit `eb` stays as first picked.
        for (int d1 = 0; d1 < 10; ++d1)
            for (int d2 = 0; d2 < 10; ++d2) {
                QString full = p + QChar(u'0' + d1) + QChar(u'0' + d2);
                if (CHECK_PARTIJA(vz, eb, full)) return vz + '-' + eb + '-' + full;
            }
    }
}

QString phone(Random& random, int postCode) {
    // Indexed by the thousands of the post code, so 4000 gives "04". A code of 10000 or more would
    // read past the end of the array.
    static const char* areas[] = {"", "01", "02", "03", "04", "05", "05", "07", "07", "02"};
    return QStringLiteral("%1/%2-%3-%4")
        .arg(QLatin1String(areas[postCode / 1000]))
        .arg(random.between(200, 899))
        .arg(random.between(10, 99))
        .arg(random.between(10, 99));
}

enum class Role { Supplier, Customer, Public, Person };

QString partnerName(Random& random, Role role, const Town& town) {
    static const char* trades[] = {"Gostilna",    "Mizarstvo",     "Avtoservis",    "Frizerstvo",
                                   "Kmetija",     "Trgovina",      "Gradnje",       "Elektro",
                                   "Kovinarstvo", "Pekarna",       "Cvetličarna",   "Pleskarstvo",
                                   "Vodovod",     "Računovodstvo", "Okrepčevalnica"};
    static const char* wholesalers[] = {"Veletrgovina", "Distribucija", "Grosist", "Zastopstvo", "Uvoz"};
    static const char* suffixes[] = {"s.p.", "d.o.o.", "d.o.o.", "d.n.o."};
    static const char* institutions[] = {"Osnovna šola", "Vrtec", "Občina", "Zdravstveni dom", "Knjižnica"};
    QString surname = qs(random.pick(surnames()));
    QString name;
    switch (role) {
    case Role::Supplier:
        name = qs(random.pick(wholesalers)) + ' ' + surname + QStringLiteral(" d.o.o.");
        break;
    case Role::Customer:
        name = qs(random.pick(trades)) + ' ' + surname + ' ' + qs(random.pick(suffixes));
        break;
    case Role::Public:
        name = qs(random.pick(institutions)) + ' ' + qs(town.name);
        break;
    case Role::Person:
        name = qs(random.pick(firstNames())) + ' ' + surname;
        break;
    }
    // Names are held to 30 characters, as article names are in makeArticles; a longer one is
    // replaced by the short form, not cut off. That is why a surname is drawn for every role.
    return name.size() <= 30 ? name : surname + QStringLiteral(" d.o.o.");
}

void writePartners(store::Connection& c, Random& random, Firm& firm) {
    Appender part(c, "sifranti", tables::part, firm.firstDay);
    QSet<QString> taxNumbers;
    const int count = 200;
    for (int i = 0; i < count; ++i) {
        // The index alone decides the role: 0 to 29 are suppliers, 30 to 179 customers, 180 to 189
        // public bodies and 190 to 199 people, with codes 1001 to 1200 in the same order.
        Role role = i < 30    ? Role::Supplier
                    : i < 180 ? Role::Customer
                    : i < 190 ? Role::Public
                              : Role::Person;
        const Town& town = random.pick(towns());
        Row r = part.row();
        r.set(col::sif_pp, QString::number(1001 + i));
        r.set(col::naz_pp, partnerName(random, role, town));
        QString street = qs(random.pick(streets())) + ' ' + QString::number(random.between(1, 120));
        r.set(col::nas_pp, street);
        r.set(col::posta_pp, Decimal(town.postCode));
        r.set(col::kraj_pp, qs(town.name));
        r.set(col::tel_pp, phone(random, town.postCode));
        if (role != Role::Person) r.set(col::fax_pp, phone(random, town.postCode));
        r.set(col::kon_os_pp, qs(random.pick(firstNames())) + ' ' + qs(random.pick(surnames())));
        r.set(col::davcna_st, taxNumber(random, taxNumbers));
        bool firmLike = role != Role::Person;
        if (firmLike) r.set(col::maticna_st, registrationNumber(random));
        // Most firms are VAT payers; a few small suppliers and every person are not.
        r.set(col::davcni_zav, firmLike && !(role == Role::Supplier && i % 10 == 9) && !random.chance(80));
        if (firmLike) r.set(col::ziro_pp, giroAccount(random));
        r.set(col::naz_pl_pp, r[col::naz_pp]);
        r.set(col::nas_pl_pp, street);
        r.set(col::posta_pl_pp, Decimal(town.postCode));
        r.set(col::kraj_pl_pp, qs(town.name));
        r.set(col::sif_va, QString::number(role == Role::Person ? 0 : random.pick({8, 15, 30, 30, 60})));
        if (role == Role::Customer || role == Role::Public)
            r.set(col::rabat, Decimal(random.pick({0, 0, 0, 2, 3, 5, 5, 10})));
        r.set(col::kredit_pp, role == Role::Customer ? tolars(random.between(1, 20) * 50000) : Decimal());
        r.set(col::tip_pp, role == Role::Public   ? (town.postCode == 1000 ? "1311" : "131")
                           : role == Role::Person ? ""
                                                  : "11");
        if (firmLike)
            r.set(col::email,
                  QStringLiteral("info@%1.si").arg(SLO2CSZ(r[col::naz_pp].section(' ', 1, 1)).toLower()));
        part.append(r);
        // Taken before push_back, so it is the position the new row gets. The role lists hold
        // these positions, and the first three suppliers go to consignors only, which keeps them
        // out of the choice makeArticles makes.
        int index = int(firm.partners.size());
        firm.partners.push_back(r);
        if (role == Role::Supplier)
            (i < 3 ? firm.consignors : firm.suppliers).push_back(index);
        else if (role == Role::Person)
            firm.people.push_back(index);
        else
            firm.customers.push_back(index);
    }
}

// ---- Articles

struct Candidate {
    int group, base, variant;
};

QString nameOf(const Candidate& k) {
    const BaseArticle& b = goodsGroups()[size_t(k.group)].bases[size_t(k.base)];
    QString name = qs(b.name);
    QString word = qs(variantWords()[size_t(k.variant)]);
    return word.isEmpty() ? name : name + ' ' + word;
}

// Fisher-Yates from the back: each place is swapped with itself or one before it, so the order
// depends only on the draws from `random`.
template <class T> void shuffle(std::vector<T>& v, Random& random) {
    for (size_t i = v.size(); i > 1; --i)
        std::swap(v[i - 1], v[size_t(random.below(int(i)))]);
}

// Works from the purchase price up to the shelf. A supplier price of 1000 with 5 % discount is
// 950, with 19 % VAT 1130.5, and a margin of 30 % makes 1469.65, which goes to shelfPrice. Price
// and discount are read back from the row, so the result follows the stored values.
void setPrices(Row& a, Random& random, const GoodsGroup& g, const BaseArticle& b, const Decimal& rate) {
    Decimal supplier = Decimal::fromScaled(std::int64_t(random.between(b.priceLow, b.priceHigh)) * 10, 1);
    a.set(col::ncena_ar, supplier);
    a.set(col::rabat, Decimal(random.pick({0, 0, 0, 2, 3, 5, 10})));
    Decimal gross = withVat(discounted(a[col::ncena_ar], a[col::rabat]), rate);
    a.set(col::mpcena_ar,
          shelfPrice(gross * Decimal(100 + random.between(g.marginLow, g.marginHigh)) / Decimal(100)));
}

// Needs mpcena_ar, from which the net and tier prices are derived. The tier limits go in before
// priceTiers, which does nothing while meja1 is zero. For composites the retail price comes only
// in makeBills, which then sets the net and web prices anew.
void finishPrices(Row& a, Random& random, const Decimal& rate, int webDiscount, bool tiers) {
    a.set(col::pcena_ar, withoutVat(a[col::mpcena_ar], rate));
    if (tiers) {
        a.set(col::meja1, Decimal(10));
        a.set(col::meja2, Decimal(50));
        priceTiers(a);
    }
    a.set(col::popust_ar, Decimal(webDiscount));
    a.set(col::webcena_ar, webPrice(a));
    a.set(col::polica, QStringLiteral("%1-%2-%3")
                           .arg(QChar(u'A' + random.below(8)))
                           .arg(random.between(1, 24), 2, 10, QChar(u'0'))
                           .arg(random.between(1, 6), 2, 10, QChar(u'0')));
}

// The parts make twelve digits only while the manufacturer has at most four and the item at most
// five, as the widths pad but never cut. Manufacturer 1001 and item 7 give 383100100007 and the
// check digit 5.
QString ean(int manufacturer, int item) {
    QString twelve =
        QStringLiteral("383%1%2").arg(manufacturer, 4, 10, QChar(u'0')).arg(item, 5, 10, QChar(u'0'));
    return twelve + QChar(u'0' + ean13CheckDigit(twelve));
}

void makeArticles(Random& random, Firm& firm, std::int64_t movements, Row blank) {
    const auto& groups = goodsGroups();
    std::vector<Candidate> pieces, weighed, composite, services;
    for (int g = 0; g < int(groups.size()); ++g)
        for (int b = 0; b < int(groups[size_t(g)].bases.size()); ++b) {
            GoodsKind kind = groups[size_t(g)].kind;
            int variants = kind == GoodsKind::Pieces ? int(variantWords().size()) : 1;
            for (int v = 0; v < variants; ++v) {
                auto& list = kind == GoodsKind::Pieces      ? pieces
                             : kind == GoodsKind::Weighed   ? weighed
                             : kind == GoodsKind::Composite ? composite
                                                            : services;
                if (nameOf({g, b, v}).size() <= 30) list.push_back({g, b, v});
            }
        }
    // The number of movements sets the range of goods: 20000 give 200 pieces, 5 weighed articles,
    // 2 composites and 4 services, as far as the catalogue has that many. std::clamp needs a lower
    // bound no higher than the upper, so the catalogue must yield at least 48 pieces, 4 weighed
    // articles and 2 composites.
    int regular = int(std::clamp<std::int64_t>(movements / 100, 48, std::int64_t(pieces.size())));
    // Shuffled before the cut, so the pieces kept come from the whole catalogue; the other kinds
    // keep their first entries.
    shuffle(pieces, random);
    pieces.resize(size_t(regular));
    weighed.resize(size_t(std::clamp(regular / 40, 4, int(weighed.size()))));
    composite.resize(size_t(std::clamp(regular / 100, 2, int(composite.size()))));
    services.resize(size_t(std::min(int(services.size()), 3 + regular / 200)));

    // Each group buys from two or three suppliers.
    std::vector<std::vector<int>> groupSuppliers(groups.size());
    for (auto& s : groupSuppliers)
        for (int k = random.between(2, 3); k > 0; --k)
            s.push_back(random.pick(firm.suppliers));

    // Keeps an article's row and its stocking together through the sort by code, since
    // firm.articles and firm.stocking are matched by position afterwards.
    struct Made {
        QString code;
        Row row;
        Stocking stocking;
    };
    std::vector<Made> made;
    int item = 0;
    auto add = [&](const Candidate& k, const QString& code) {
        const GoodsGroup& g = groups[size_t(k.group)];
        const BaseArticle& b = g.bases[size_t(k.base)];
        Row a = blank;
        Decimal rate = firm.rates[qs(g.taxCode)];
        a.set(col::sif_ar, code);
        a.set(col::naz_ar, nameOf(k));
        a.set(col::em_ar, qs(b.unit));
        a.set(col::sif_da, qs(g.taxCode));
        a.set(col::sif_gr, qs(g.code));
        a.set(col::skl_ar, g.kind != GoodsKind::Service);
        a.set(col::sestavljen, g.kind == GoodsKind::Composite);
        a.set(col::vnos_teze, g.kind == GoodsKind::Weighed);
        Stocking s;
        s.kind = g.kind;
        s.weight = g.kind == GoodsKind::Composite ? 1 : random.pick({1, 1, 1, 2, 2, 3, 4, 6, 10});
        // Only pieces and weighed goods get a supplier and a purchase price. A service takes
        // priceLow as its net price, and a composite is priced in makeBills from its parts.
        if (g.kind == GoodsKind::Pieces || g.kind == GoodsKind::Weighed) {
            setPrices(a, random, g, b, rate);
            s.supplier = random.pick(groupSuppliers[size_t(k.group)]);
        } else if (g.kind == GoodsKind::Service) {
            a.set(col::mpcena_ar, withVat(Decimal(b.priceLow), rate).rounded(0));
        }
        if (code.size() == 13) a.set(col::ean_ar, code);
        finishPrices(a, random, rate, g.webDiscount, g.kind == GoodsKind::Pieces && random.chance(250));
        made.push_back({code, a, s});
    };
    for (const Candidate& k : pieces) {
        // The running item number keeps the codes apart even when two pieces draw the same
        // manufacturer; composites use manufacturer 0, outside the range drawn here.
        ++item;
        add(k, ean(1001 + random.below(30), item));
    }
    for (size_t i = 0; i < weighed.size(); ++i)
        add(weighed[i], QStringLiteral("21%1").arg(i + 1, 5, 10, QChar(u'0')));
    for (size_t i = 0; i < composite.size(); ++i)
        add(composite[i], ean(0, 90001 + int(i)));
    for (size_t i = 0; i < services.size(); ++i)
        add(services[i], QStringLiteral("S%1").arg(i + 1, 2, 10, QChar(u'0')));

    std::sort(made.begin(), made.end(), [](const Made& a, const Made& b) { return a.code < b.code; });
    for (Made& m : made) {
        firm.articles.push_back(std::move(m.row));
        firm.stocking.push_back(std::move(m.stocking));
    }
}

void makeBills(Random& random, Firm& firm) {
    // Composites are built from pieces only, so no bill refers to another composite and the parts'
    // retail prices are already final.
    std::vector<int> pieces;
    for (int i = 0; i < int(firm.articles.size()); ++i)
        if (firm.stocking[size_t(i)].kind == GoodsKind::Pieces) pieces.push_back(i);
    for (int i = 0; i < int(firm.articles.size()); ++i) {
        Stocking& s = firm.stocking[size_t(i)];
        if (s.kind != GoodsKind::Composite) continue;
        Decimal value;
        for (int k = random.between(2, 4); k > 0; --k) {
            int part = random.pick(pieces);
            bool again = false;
            for (const Component& c : s.bill)
                again = again || c.article == part;
            // A part drawn twice is skipped, not added up, so a bill can end up with fewer lines
            // than drawn, but always with at least one.
            if (again) continue;
            s.bill.push_back({part, Decimal(random.between(1, 2))});
            value += firm.articles[size_t(part)][col::mpcena_ar] * s.bill.back().perUnit;
        }
        Row& a = firm.articles[size_t(i)];
        // The set costs 95 % of its parts: two at 1200 and one at 600 come to 3000, so 2850 goes
        // to shelfPrice. The net and web prices follow, replacing what finishPrices worked out
        // without a retail price.
        a.set(col::mpcena_ar, shelfPrice(value * Decimal(95) / Decimal(100)));
        a.set(col::pcena_ar, withoutVat(a[col::mpcena_ar], firm.rateOf(a)));
        a.set(col::webcena_ar, a[col::mpcena_ar]);
    }
}

// Stock levels follow how much is expected to sell: a reorder point that lasts until the next
// weekly order has come, and an order of about a month.
void sizeStock(Firm& firm, std::int64_t movements) {
    std::int64_t weights = 0;
    for (size_t i = 0; i < firm.articles.size(); ++i)
        if (firm.articles[i][col::skl_ar]) weights += firm.stocking[i].weight;
    for (size_t i = 0; i < firm.articles.size(); ++i) {
        Row& a = firm.articles[i];
        Stocking& s = firm.stocking[i];
        if (!a[col::skl_ar]) {
            firm.services.push_back(int(i));
            continue;
        }
        firm.sellable.push_back(int(i));
        // Units a day: three quarters of the movements are sales of four units or so.
        std::int64_t daily = movements * 3 / 300 * s.weight / std::max<std::int64_t>(1, weights);
        // With 60000 movements, a weight of 4 and weights of 300 in all, daily is 600 * 4 / 300 =
        // 8, the order 240 and min_ar 72. Integer division can bring daily down to 0, and then the
        // floors of 24 and 4 hold; a composite takes a third of the order, at least 10.
        std::int64_t order = std::max<std::int64_t>(24, (daily * 30 + 4) / 5 * 5);
        if (s.kind == GoodsKind::Composite) order = std::max<std::int64_t>(10, order / 3);
        s.orderQuantity = Decimal(order);
        a.set(col::min_ar, Decimal(std::max<std::int64_t>(4, daily * 9)));
    }
}

// Has to run after makeBills, as the parts are looked up by position in firm.articles. In a bill
// row sif_ss is the composite and sif_ar the part.
void writeGroupsAndBills(store::Connection& c, const Firm& firm) {
    Appender grup(c, "sifranti", tables::grup, firm.firstDay),
        sest(c, "sifranti", tables::sest, firm.firstDay);
    for (const GoodsGroup& g : goodsGroups()) {
        Row r = grup.row();
        r.set(col::sif_gr, qs(g.code));
        r.set(col::naz_gr, qs(g.name));
        r.set(col::rang_gr, qs(g.code));
        r.set(col::web_gr, g.kind != GoodsKind::Service);
        r.set(col::popust_gr, Decimal(g.webDiscount));
        grup.appendNew(r, col::sif_gr);
    }
    for (size_t i = 0; i < firm.articles.size(); ++i)
        for (const Component& k : firm.stocking[i].bill) {
            const Row& part = firm.articles[size_t(k.article)];
            Row r = sest.row();
            r.set(col::sif_ss, firm.articles[i][col::sif_ar]);
            r.set(col::sif_ar, part[col::sif_ar]);
            r.set(col::naz_ar, part[col::naz_ar]);
            r.set(col::kolicina, k.perUnit);
            sest.append(r);
        }
}

} // namespace

// The tiers hang on mpcena_ar, so they have to be worked out again whenever it changes. From 2000
// they start at 1900 and 1800 before shelfPrice; an article without a first limit is left
// untouched.
void priceTiers(Row& a) {
    if (a[col::meja1].isZero()) return;
    a.set(col::pcena1_ar, shelfPrice(a[col::mpcena_ar] * Decimal(95) / Decimal(100)));
    a.set(col::pcena2_ar, shelfPrice(a[col::mpcena_ar] * Decimal(90) / Decimal(100)));
}

Firm makeFirm(store::Connection& c, Random& random, std::int64_t movements, int year) {
    Firm firm;
    firm.year = year;
    firm.firstDay = QDate(firm.year, 1, 1);
    firm.lastDay = QDate(firm.year, 12, 31);
    writeSmallLists(c, firm);
    writeChart(c, firm.firstDay);
    for (int i = 0; i < 6; ++i)
        firm.cardCodes.push_back(QString::number(i + 1));
    writePartners(c, random, firm);
    // This Appender only supplies the blank row that every article starts from; no article is
    // appended here.
    Appender arti(c, "sifranti", tables::arti, firm.firstDay);
    makeArticles(random, firm, movements, arti.row());
    makeBills(random, firm);
    sizeStock(firm, movements);
    writeGroupsAndBills(c, firm);
    return firm;
}

// Stores the articles as they stand in memory at the time of the call, so later changes to the
// rows are not carried over.
void writeArticles(store::Connection& c, const Firm& firm) {
    Appender arti(c, "sifranti", tables::arti, firm.firstDay);
    for (const Row& a : firm.articles)
        arti.append(a);
}

// Updates the first settings row, or inserts one when there is none. In an existing row the
// decimals, any folder already given and any ledger account already chosen stay; the other columns
// set here are overwritten.
void writeCompany(store::Table& settings, const Firm& firm) {
    std::vector<Row> rows = settings.select({});
    Row r = rows.empty() ? settings.blank(firm.firstDay) : rows.front();
    r.set(col::naz_po, "MARKET BREZA d.o.o.");
    r.set(col::nas_po, "Celovška cesta 112");
    r.set(col::posta_po, "1000");
    r.set(col::kraj_po, "Ljubljana");
    // A generator of its own, seeded with the year: the account number depends on the year alone,
    // and no draws are taken from the sequence the rest of the firm uses.
    Random own(std::uint64_t(firm.year));
    r.set(col::zr_po, giroAccount(own));
    r.set(col::direktor_p, "Janez Breznik");
    if (rows.empty()) r.set(col::nicle, Decimal(firm.decimals));
    r.set(col::davcna_st, "35718064");
    r.set(col::maticna_sr, "5837131000");
    r.set(col::kapital, Decimal(2100000));
    r.set(col::srg_st, "1/12345/00");
    r.set(col::tel_st, "01/519-32-10");
    r.set(col::fax_st, "01/519-32-11");
    r.set(col::www, "www.breza.si");
    r.set(col::email, "info@breza.si");
    r.set(col::sodisce, "Okrožno sodišče v Ljubljani");
    r.set(col::st_vlozka, "1/12345/00");
    for (auto [key, folder] : {std::pair{col::pot_jt, "jt"}, std::pair{col::pot_ulb, "ulb"}})
        if (r[key].isEmpty()) r.set(key, folder);
    r.set(col::nacin_pro, Decimal(1));
    chooseLedgerAccounts(r);
    if (rows.empty())
        settings.insert(r);
    else
        settings.update(r);
}

} // namespace zop::books::sample
