#include "soak/clerk.h"

#include "books/numbers.h"
#include "books/purchasing/purchase_line.h"
#include "books/retail/day_close.h"
#include "books/retail/sale.h"
#include "books/retail/till_line.h"
#include "books/sales/sales_line.h"
#include "books/sample/sample.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/stock/document_saves.h"
#include "books/stock/live_stock.h"
#include "books/stock/work_order.h"
#include "books/transfers/takings.h"
#include "core/error.h"
#include "store/cursor.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"
#include "store/workspace.h"

#include <QDir>
#include <cstdio>

namespace zop::soak {

using store::Cursor;
using store::Row;

QString dataFolderOf(const QString& folder) {
    return QDir(folder).filePath(books::sample::defaultDataFolder());
}

QString logPath(const QString& folder, int station) {
    return QDir(folder).filePath(QStringLiteral("acks-%1.txt").arg(station));
}

namespace {

// A document as its window holds it: header -> lines by number, line -> article by code.
struct Held {
    Held(store::Connection& c, const QDate& today, const TableDef& head, const TableDef& body)
        : ws(c, today)
        , header(ws.open(head).orderBy(QStringLiteral("sif_dok")))
        , lines(ws.open(body).orderBy(QStringLiteral("sif_dok")).follow(header, col::sif_dok))
        , article(ws.open(tables::arti).orderBy(QStringLiteral("sif_ar")).follow(lines, col::sif_ar)) {}
    Expected expected(const QString& kind) {
        return {kind, number(), lines.count(), lines.sum(col::kolicina), lines.sum(col::znesek)};
    }
    std::int64_t number() { return header[col::sif_dok].toInt64(); }
    store::Workspace ws;
    Cursor& header;
    Cursor& lines;
    Cursor& article;
};

bool isReceipt(const QString& kind) {
    return kind == QLatin1String("PREV");
}

} // namespace

Clerk::Clerk(int station, const QString& folder)
    : station_(station)
    , folder_(folder)
    , installation_(std::make_unique<store::Installation>(folder))
    , log_(logPath(folder, station))
    , random_(unsigned(::getpid()) * 7919u + unsigned(station)) {
    const Logs logs = readLogs({logPath(folder, station)});
    seq_ = 0;
    for (const auto& [key, in] : logs.intents)
        seq_ = std::max(seq_, key.second);
    seq_ += 1000; // past any line a kill cut before it was whole
    c_ = installation_->connect(dataFolderOf(folder));
    load();
}

Clerk::~Clerk() = default;

// Few articles, so that the stations meet on the same rows.
void Clerk::load() {
    store::Statement a = c_->prepare("SELECT a.sif_ar, coalesce(d.stopnja_da, 0) FROM sifranti.arti a "
                                     "LEFT JOIN sifranti.davk d USING (sif_da) WHERE a.skl_ar = 1 "
                                     "AND a.veljaven_ar = 1 AND a.vnos_teze = 0 ORDER BY a.sif_ar LIMIT 30");
    while (a.step())
        articles_.push_back({a.text(0), Decimal::fromStored(a.integer(1), 2)});
    store::Statement p = c_->prepare("SELECT sif_pp, davcni_zav FROM sifranti.part ORDER BY sif_pp LIMIT 20");
    while (p.step())
        partners_.push_back({p.text(0), p.integer(1) != 0});
    store::Statement s = c_->prepare("SELECT sif_sm FROM sifranti.stm ORDER BY sif_sm LIMIT 1");
    centre_ = s.step() ? s.text(0) : QStringLiteral("1");
    store::Statement u = c_->prepare("SELECT sif_up FROM sifranti.upor ORDER BY sif_up LIMIT 1");
    user_ = u.step() ? u.text(0) : QStringLiteral("1");
    if (articles_.empty() || partners_.empty())
        throw Error(ErrorCode::General, QStringLiteral("Vzorčno podjetje nima artiklov ali partnerjev"));
}

// Read and let go at once: no statement may stay open across a save.
Decimal Clerk::discountOf(const QString& partner) {
    store::Statement s = c_->prepare("SELECT rabat FROM sifranti.part WHERE sif_pp = ?1");
    s.bind(1, partner);
    return s.step() ? Decimal::fromStored(s.integer(0), 2) : Decimal();
}

int Clerk::pick(int from, int to) {
    return std::uniform_int_distribution<int>(from, to)(random_);
}

const Clerk::Article& Clerk::article() {
    return articles_[size_t(pick(0, int(articles_.size()) - 1))];
}

bool Clerk::act() {
    try {
        const int roll = pick(0, 99);
        if (roll < 20)
            receipt();
        else if (roll < 40)
            deliveryNote();
        else if (roll < 52)
            editDocument(true);
        else if (roll < 57)
            editDocument(false);
        else if (roll < 62)
            deleteHeader();
        else if (roll < 82)
            sale();
        else if (roll < 88)
            deposit();
        else if (roll < 94)
            closeDay();
        else if (roll < 97)
            handOver();
        else
            workOrder();
        return true; // saved, or refused with a reason (another station changed it meanwhile)
    } catch (const Error& e) {
        // A failure the rules threw (a full disk): told, never acknowledged, and the connection
        // opened anew, as after a restart.
        std::fprintf(stderr, "station %d: %s (%s)\n", station_, qPrintable(e.message()),
                     qPrintable(e.attempted()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "station %d: %s\n", station_, e.what());
    }
    c_.reset();
    c_ = installation_->connect(dataFolderOf(folder_));
    return false;
}

// The intent first, then the save, then what became of it; an exception is logged as failed.
bool Clerk::save(const Expected& e, const std::function<bool()>& write, std::int64_t* given) {
    const std::int64_t seq = seq_;
    if (!log_.intent(seq, e)) return false; // nothing attempted that the log could not foresee
    bool ok = false;
    try {
        ok = write();
    } catch (...) {
        log_.failed(seq);
        throw;
    }
    if (ok)
        log_.saved(seq, given ? *given : 0);
    else
        log_.failed(seq);
    return ok;
}

namespace {

// A new line of the document with its article's code; the article it stands on.
Row newLine(Held& d, const QString& code) {
    const std::int64_t n = d.number();
    d.lines.append([&](Row& r) {
        r.set(col::sif_dok, Decimal(n));
        r.set(col::sif_ar, code);
    });
    return d.article.row();
}

// A receipt line as its line window writes it: the article taken, quantity and price typed, the
// selling side and input VAT worked out, then "Zapiši" and the article's stock. One line in ten
// is given up in its window: the savepoint rolls it back.
void receiptLine(Held& d, const QString& code, const Decimal& rate, bool vatPayer, const Decimal& q,
                 const Decimal& price, bool given_up) {
    auto line = d.ws.savepoint();
    const Row a = newLine(d, code);
    d.lines.edit([&](Row& r) {
        books::purchasing::takeArticle(r, a, rate);
        r.set(col::kolicina, q);
        if (r[col::cena].isZero()) r.set(col::cena, price);
        books::purchasing::sellingSide(r);
        if (vatPayer) books::purchasing::setInputVat(r);
        books::purchasing::completeLine(r);
    });
    const Row done = d.lines.row();
    d.article.edit([&](Row& x) { books::stock::receiveLine(x, done); });
    if (!given_up) line.release();
}

// A delivery-note line: the article at the customer's discount, the quantity's tier, "Zapiši".
void deliveryLine(Held& d, const QString& code, const Decimal& rate, const Decimal& discount,
                  const Decimal& q, bool given_up) {
    auto line = d.ws.savepoint();
    const Row a = newLine(d, code);
    d.lines.edit([&](Row& r) {
        books::sales::takeArticle(r, a, rate, discount);
        r.set(col::kolicina, q);
        books::sales::setPriceByQuantity(r, a, rate);
        books::sales::setVatPerUnit(r, rate);
        books::sales::completeDeliveryLine(r, a, rate);
    });
    d.article.edit([&](Row& x) { books::stock::deliverStock(x, q); });
    if (!given_up) line.release();
}

// "Briši" on a line: its effect on a stocked article taken back first.
void deleteLine(Held& d, const QString& kind, int which) {
    d.lines.first();
    for (int i = 0; i < which; ++i)
        d.lines.next();
    const Row l = d.lines.row();
    if (!d.article.atEnd())
        d.article.edit([&](Row& a) {
            if (isReceipt(kind))
                books::stock::takeBack(a, l);
            else
                books::stock::deliverStock(a, -l[col::kolicina]);
        });
    d.lines.remove();
    d.lines.first();
}

void beforeSave(Held& d, const QString& kind) {
    if (isReceipt(kind))
        d.header.set(col::znesek, books::stock::receiptTotal(d.lines));
    else
        books::stock::storeDeliveryTotals(d.header, d.lines);
}

store::SavePlan planOf(const QString& kind) {
    return isReceipt(kind) ? books::stock::receiptSavePlan(false, false)
                           : books::stock::deliverySavePlan(false, false, false);
}

// Uredi's locks, as the windows declare them.
bool locked(Cursor& header, const QString& kind) {
    if (isReceipt(kind)) return header[col::knjizen] || header[col::prenos_jt] || header[col::prenos_pr];
    return header[col::odpisan] || header[col::knjizen] || !header[col::sif_ra].isZero();
}

// A new document's header: its number, its partner, the station's cost centre and user, the day,
// and the tag that names this save.
void newHeader(Held& d, std::int64_t n, const QString& partner, const QString& centre, const QString& user,
               const QDate& day, const QString& tag) {
    d.header.append([&](Row& h) {
        h.set(col::sif_dok, Decimal(n));
        h.set(col::sif_pp, partner);
        h.set(col::sif_sm, centre);
        h.set(col::sif_up, user);
        h.set(col::datum_dok, day);
        h.set(col::veza, tag);
    });
}

} // namespace

bool Clerk::receipt() {
    const std::int64_t n = books::takeNumber(*c_, QStringLiteral("PREV"));
    Held d(*c_, today_, tables::prevpart, tables::prevarti);
    const Partner& p = partners_[size_t(pick(0, int(partners_.size()) - 1))];
    newHeader(d, n, p.code, centre_, user_, today_, tagOf(station_, ++seq_));
    for (int i = pick(1, 6); i > 0; --i) {
        const Article& a = article();
        receiptLine(d, a.code, a.rate, p.vatPayer, Decimal::fromScaled(pick(1, 40000), 3),
                    Decimal::fromScaled(pick(100, 9999), 2), pick(0, 9) == 0);
    }
    beforeSave(d, QStringLiteral("PREV"));
    return save(d.expected(QStringLiteral("PREV")),
                [&] { return bool(d.ws.save(planOf(QStringLiteral("PREV")))); });
}

bool Clerk::deliveryNote() {
    const std::int64_t n = books::takeNumber(*c_, QStringLiteral("DOBA"));
    Held d(*c_, today_, tables::dobapart, tables::dobaarti);
    const Partner& p = partners_[size_t(pick(0, int(partners_.size()) - 1))];
    const Decimal discount = discountOf(p.code);
    newHeader(d, n, p.code, centre_, user_, today_, tagOf(station_, ++seq_));
    for (int i = pick(1, 6); i > 0; --i) {
        const Article& a = article();
        deliveryLine(d, a.code, a.rate, discount, Decimal::fromScaled(pick(1, 9000), 3), pick(0, 9) == 0);
    }
    beforeSave(d, QStringLiteral("DOBA"));
    return save(d.expected(QStringLiteral("DOBA")),
                [&] { return bool(d.ws.save(planOf(QStringLiteral("DOBA")))); });
}

// One of the last receipts or notes the stations saved, any station's: clerks meet on documents
// too, and one of two saves of the same document must be refused.
std::optional<Clerk::Document> Clerk::someDocument() {
    const bool receipts = pick(0, 1) == 0;
    store::Statement s = c_->prepare(
        std::string("SELECT sif_dok FROM (SELECT sif_dok FROM main.") + (receipts ? "prevpart" : "dobapart") +
        " WHERE veza GLOB '[0-9]-[0-9]*' ORDER BY sif_dok DESC LIMIT 6) ORDER BY random() LIMIT 1");
    if (!s.step()) return std::nullopt;
    return Document{receipts ? QStringLiteral("PREV") : QStringLiteral("DOBA"), s.integer(0)};
}

// Uredi on a document: a line deleted, lines added, then Save, or Undo. Another station may
// change or delete it meanwhile; then Save writes nothing and says so.
bool Clerk::editDocument(bool keep) {
    const std::optional<Document> some = someDocument();
    if (!some) return receipt();
    const Document doc = *some;
    const bool receiptKind = isReceipt(doc.kind);
    Held d(*c_, today_, receiptKind ? tables::prevpart : tables::dobapart,
           receiptKind ? tables::prevarti : tables::dobaarti);
    if (!d.header.find(Decimal(doc.number))) return true; // deleted since

    if (locked(d.header, doc.kind)) return true;
    ++seq_;
    d.header.set(col::veza, tagOf(station_, seq_));
    const std::int64_t count = d.lines.count();
    if (count > 0 && pick(0, 1) == 0) deleteLine(d, doc.kind, pick(0, int(count) - 1));
    const QString supplier = d.header[col::sif_pp];
    bool vatPayer = false;
    for (const Partner& p : partners_)
        vatPayer = vatPayer || (p.code == supplier && p.vatPayer);
    for (int i = pick(0, 2); i > 0; --i) {
        const Article& a = article();
        if (receiptKind)
            receiptLine(d, a.code, a.rate, vatPayer, Decimal::fromScaled(pick(1, 40000), 3),
                        Decimal::fromScaled(pick(100, 9999), 2), false);
        else
            deliveryLine(d, a.code, a.rate, Decimal(), Decimal::fromScaled(pick(1, 9000), 3), false);
    }
    beforeSave(d, doc.kind);
    if (!keep) {
        d.ws.undo();
        return true;
    }
    return save(d.expected(doc.kind), [&] { return bool(d.ws.save(planOf(doc.kind))); });
}

// "Briši" on the toolbar: the header alone goes at once; its lines and their stock stay.
bool Clerk::deleteHeader() {
    const std::optional<Document> some = someDocument();
    if (!some) return deliveryNote();
    const Document doc = *some;
    const bool receiptKind = isReceipt(doc.kind);
    Held d(*c_, today_, receiptKind ? tables::prevpart : tables::dobapart,
           receiptKind ? tables::prevarti : tables::dobaarti);
    if (!d.header.find(Decimal(doc.number))) return true;
    ++seq_;
    d.header.remove();
    return save({QStringLiteral("DEL") + doc.kind, doc.number, 0, {}, {}}, [&] { return bool(d.ws.save()); });
}

// A work order through its stock rule, as its window saves it: one of the last orders edited again,
// its quantity changed now and then, or a new one of one to three materials. Another station may
// change the same order meanwhile; then Save writes nothing. The rebuild at the end must agree.
bool Clerk::workOrder() {
    Held d(*c_, today_, tables::dobaproi, tables::prevproi);
    books::stock::WorkOrderStock stock(d.ws, d.header, d.lines);
    std::int64_t last = 0;
    {
        store::Statement s = c_->prepare("SELECT sif_dok FROM (SELECT sif_dok FROM main.dobaproi ORDER BY "
                                         "sif_dok DESC LIMIT 4) ORDER BY random() LIMIT 1");
        if (s.step()) last = s.integer(0);
    }
    if (last && pick(0, 1) == 0 && d.header.find(Decimal(last))) {
        stock.takeBack();
        if (pick(0, 2) == 0) d.header.set(col::kolicina, Decimal(pick(1, 5)));
    } else {
        const std::int64_t n = books::takeNumber(*c_, QStringLiteral("NALO"));
        d.header.append([&](Row& h) {
            h.set(col::sif_dok, Decimal(n));
            h.set(col::sif_ar, article().code);
            h.set(col::kolicina, Decimal(pick(1, 5)));
            h.set(col::sif_up, user_);
            h.set(col::sif_sm, centre_);
            h.set(col::datum_dok, today_);
        });
        for (int i = pick(1, 3); i > 0; --i)
            d.lines.append([&](Row& l) {
                l.set(col::sif_dok, Decimal(n));
                l.set(col::sif_ar, article().code);
                l.set(col::kolicina, Decimal::fromScaled(pick(1, 3000), 3));
            });
    }
    stock.save();
    return true;
}

// The till: a few articles scanned, paid in cash, the buyer's first line carrying the tag.
bool Clerk::sale() {
    store::SqliteTable journal(*c_, tables::malodnev), items(*c_, tables::arti);
    std::vector<Row> lines;
    for (int i = pick(1, 5); i > 0; --i) {
        const Article& a = article();
        store::Select s;
        s.where(col::sif_ar, store::Condition::Eq, a.code);
        s.limit = 1;
        const std::vector<Row> found = items.select(s);
        if (found.empty()) continue;
        Row l = journal.blank(today_);
        l.set(col::sif_dok, Decimal(-1));
        l.set(col::sif_ar, a.code);
        l.set(col::naz_ar, found.front()[col::naz_ar]);
        l.set(col::kolicina, Decimal(pick(1, 3)));
        books::retail::fillTillLine(l, found.front(), a.rate);
        l.set(col::sif_sm, centre_);
        l.set(col::sif_up, user_);
        l.set(col::datum_dok, today_);
        lines.push_back(std::move(l));
    }
    ++seq_;
    books::retail::Payment pay;
    pay.gotovina = books::retail::amountToPay(lines);
    pay.buyer = books::retail::noBuyer();
    pay.buyer[0] = tagOf(station_, seq_);
    pay.buyerKind = pick(1, 2);
    Expected e{QStringLiteral("MALO"), 0, std::int64_t(lines.size()), {}, {}};
    for (Row l : lines) {
        books::retail::applyDiscount(l);
        e.quantity += l[col::kolicina];
        e.amount += l[col::znesek];
    }
    std::int64_t given = 0;
    return save(
        e, [&] { return (given = books::retail::recordSale(*c_, lines, pay)) > 0; }, &given);
}

// "Polog": pieces counted into the cash, the first cost's name carrying the tag.
bool Clerk::deposit() {
    store::Workspace ws(*c_, today_);
    Cursor& rows = ws.open(tables::malopolo).orderBy(QStringLiteral("datum_dok"));
    ++seq_;
    rows.append([&](Row& r) {
        r.set(col::datum_dok, today_);
        r.set(col::sit1000, Decimal(pick(0, 20)));
        r.set(col::sit100, Decimal(pick(0, 40)));
        r.set(col::sit05, Decimal(pick(0, 9)));
        r.set(col::polog_dr1n, tagOf(station_, seq_));
    });
    rows.edit([](Row& r) { books::retail::countCash(r); });
    return save({QStringLiteral("POLOG"), 0, 1, {}, rows[col::pologgot]}, [&] { return bool(ws.save()); });
}

bool Clerk::closeDay() {
    const std::int64_t close = books::retail::closeDay(*c_, today_);
    log_.closed(++seq_, close);
    return true;
}

bool Clerk::handOver() {
    const books::transfers::TakingsOutcome o = books::transfers::handOverTakings(*c_);
    Decimal total;
    for (const auto& r : o.rows)
        total += r.total;
    log_.handedOver(++seq_, o.lines, total);
    return true;
}

} // namespace zop::soak
