#include "books/transfers/year_transfer.h"

#include "books/masterdata/prices.h"
#include "books/numbers.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "books/stock/movements.h"
#include "books/transfers/pending_renames.h"
#include "core/error.h"
#include "dbf/io.h"
#include "dbf/table.h"
#include "store/ddl.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <map>
#include <set>

namespace zop::books::transfers {

namespace {

// Emptied, the opening balance first; the customer orders are not among them.
const TableDef* const emptied[] = {
    &tables::zacearti, &tables::dobapart, &tables::dobaarti, &tables::racu,     &tables::predpart,
    &tables::predarti, &tables::dobrpart, &tables::dobrarti, &tables::revepart, &tables::revearti,
    &tables::dobaproi, &tables::prevproi, &tables::servpart, &tables::servarti, &tables::invepart,
    &tables::invearti, &tables::malodnev, &tables::malopolo, &tables::prevpart, &tables::prevarti,
    &tables::naropart, &tables::naroarti, &tables::konspart, &tables::konsarti,
};

// Where the aside files wait for their rename.
QString asideOf(const QString& file) {
    return file + QStringLiteral(".prenos");
}

// A file by its name in any letter case: in the data folder, then along the search path.
QString lookUp(const Station& s, const QString& name) {
    QStringList folders{s.dataFolder()};
    folders << s.searchPath();
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& found : dir.entryList({name}, QDir::Files))
            return dir.filePath(found);
    }
    return {};
}

std::unique_ptr<dbf::Table> exclusive(const QString& path) {
    try {
        return std::make_unique<dbf::Table>(dbf::Table::open(path, {.access = dbf::Access::Exclusive}));
    } catch (const Error& e) {
        if (e.code() != ErrorCode::InUse) throw;
        const QString name = QFileInfo(path).completeBaseName().toLower();
        throw Error(ErrorCode::InUse, QStringLiteral("Tabela %1 je v uporabi").arg(name), {}, name);
    }
}

struct Closing {
    __int128 quantity = 0; // thousandths
    __int128 value = 0;    // hundred-thousandths: quantity × cost, unrounded
};

// Each article's change of quantity valued at each row's cost; consignment receipts and loans do
// not reach the new year, while the costs they gave to other rows stay.
Closing closingOf(std::span<const stock::Costed> rows) {
    Closing c;
    for (const stock::Costed& r : rows) {
        if (std::memcmp(r.kind, "KONS", 4) == 0 || std::memcmp(r.kind, "REVE", 4) == 0) continue;
        c.quantity += r.prejem - r.izdaja;
        c.value += __int128(r.prejem - r.izdaja) * r.cena;
    }
    return c;
}

Decimal exact(__int128 scaled, int places) {
    return Decimal::fromScaled(scaled, places);
}

struct Article {
    QString name, taxCode;
    Decimal retail, rate;
};

// The articles as the lines need them, the first row of a code as a lookup finds it.
std::map<QString, Article> articles(store::Connection& c) {
    std::map<QString, Decimal> rates;
    store::SqliteTable davk(c, tables::davk);
    for (const store::Row& r : davk.select({}))
        rates.try_emplace(r[col::sif_da], r[col::stopnja_da]);
    std::map<QString, Article> out;
    store::SqliteTable arti(c, tables::arti);
    store::Select all;
    all.only = {QStringLiteral("sif_ar"), QStringLiteral("naz_ar"), QStringLiteral("sif_da"),
                QStringLiteral("mpcena_ar")};
    for (const store::Row& r : arti.select(all)) {
        auto rate = rates.find(r[col::sif_da]);
        out.try_emplace(r[col::sif_ar], Article{r[col::naz_ar], r[col::sif_da], r[col::mpcena_ar],
                                                rate == rates.end() ? Decimal() : rate->second});
    }
    return out;
}

// The opening-balance line of an article; none when its quantity or its value, to the cent, is 0.
// A cost that comes to 0.00 leaves the margin at 0.
bool openingLine(store::Row& line, const QString& code, const Article& a, const Closing& closing) {
    const Decimal quantity = exact(closing.quantity, 3), value = exact(closing.value, 5);
    if (quantity.isZero() || value.rounded(2).isZero()) return false;
    line.set(col::sif_dok, Decimal());
    line.set(col::sif_ar, code);
    line.set(col::naz_ar, a.name);
    line.set(col::sif_da, a.taxCode);
    line.set(col::rabat, Decimal());
    line.set(col::kolicina, quantity);
    line.set(col::cena, value / quantity);
    line.set(col::znesek, line[col::kolicina] * line[col::cena]);
    line.set(col::stopnja_da, a.rate);
    line.set(col::mpcena, a.retail);
    line.set(col::pcena, withoutVat(line[col::mpcena], line[col::stopnja_da]));
    line.set(col::davek_p, line[col::mpcena] - line[col::pcena]);
    const Decimal gross = withVat(line[col::cena], line[col::stopnja_da]);
    line.set(col::marza,
             gross.isZero() ? Decimal() : (line[col::mpcena] / gross - Decimal(1)) * Decimal(100));
    line.set(col::davek_n, Decimal());
    return true;
}

// The book of issued invoices where the hand-overs write it, when the installation keeps one.
bool hasVatBook(store::Connection& c) {
    return c.hasSchema(QStringLiteral("ulb")) &&
           store::readLayout(c, QStringLiteral("ulb"), QStringLiteral("knjigair")) != nullptr;
}

std::set<QString> tablesOf(store::Connection& c) {
    std::set<QString> out;
    store::Statement st = c.prepare("SELECT name FROM main.sqlite_master WHERE type = 'table'");
    while (st.step())
        out.insert(st.text(0).toLower());
    return out;
}

QString nameOf(const TableDef& def) {
    return QString::fromUtf8(def.name.data(), qsizetype(def.name.size()));
}

// TEMP keeps the engine's rows without consignment receipts and loans until the next run.
void dropConsignmentsAndLoans(dbf::Table& temp) {
    const int kind = temp.indexOf(u"tip_dok");
    if (kind < 0) return;
    temp.packKeeping([kind](const dbf::Record& r) {
        const QString k = std::get<QString>(r.value(kind));
        return k != QLatin1String("KONS") && k != QLatin1String("REVE");
    });
}

} // namespace

YearTransfer::YearTransfer(const Station& station)
    : station_(station) {
    store::Connection& c = station.connection();
    std::vector<store::Table*> all;
    for (const TableDef* def : emptied)
        all.push_back(tables_.emplace_back(std::make_unique<store::SqliteTable>(c, *def)).get());
    all.push_back(tables_.emplace_back(std::make_unique<store::SqliteTable>(c, tables::stev)).get());
    if (hasVatBook(c))
        all.push_back(tables_.emplace_back(std::make_unique<store::SqliteTable>(c, tables::knjigair)).get());
    store::useExclusively(all);
    try {
        const QString temp = station.installation().freeTable(tables::temp, station.dataFolder());
        if (QFileInfo::exists(temp)) temp_ = exclusive(temp);
        vatBook_ = lookUp(station, QStringLiteral("knjigair.dbf"));
        if (!vatBook_.isEmpty()) book_ = exclusive(vatBook_);
    } catch (...) {
        temp_.reset();
        for (auto& t : tables_)
            t->release();
        throw;
    }
}

YearTransfer::~YearTransfer() {
    for (auto& t : tables_)
        t->release();
}

void YearTransfer::run(const std::function<void(int step, int steps)>& progress) {
    constexpr int steps = 5;
    auto said = [&](int step) {
        if (progress) progress(step, steps);
    };
    store::Connection& c = station_.connection();
    finishRenames(c); // a transfer stopped after its commit is finished before this one
    said(1);
    // The emptied book waits aside; until the commit notes it, it is only a stray file.
    struct Aside {
        QString book, memo;
        bool noted = false;
        ~Aside() {
            if (noted) return;
            for (const QString& f : {book, memo})
                if (!f.isEmpty()) dbf::removeQuietly(f);
        }
    } aside;
    if (book_) {
        aside.book = asideOf(book_->path());
        if (!book_->memoPath().isEmpty()) aside.memo = asideOf(book_->memoPath());
        book_->writeEmptied(aside.book, aside.memo);
    }
    store::Transaction tx(c);
    // Before the first write: the engine's readers see what this transaction sees.
    std::vector<std::pair<QString, Closing>> closing;
    stock::costMovements(c, stock::movements::stocked,
                         [&](const QString& code, std::span<const stock::Costed> rows) {
                             closing.emplace_back(code, closingOf(rows));
                         });
    said(2);
    const std::set<QString> present = tablesOf(c);
    for (const TableDef* def : emptied)
        if (present.count(nameOf(*def)))
            c.exec(("DELETE FROM main." + store::quoted(nameOf(*def))).toUtf8().toStdString());
    said(3);
    const std::map<QString, Article> known = articles(c);
    store::SqliteTable opening(c, tables::zacearti);
    for (const auto& [code, figures] : closing) {
        auto a = known.find(code);
        if (a == known.end()) continue; // stocked rows only: never the case
        store::Row line = opening.blank(station_.today());
        if (openingLine(line, code, a->second, figures)) opening.insert(line);
    }
    // The new year's invoices start from 1 again: last year's rows would repeat their numbers.
    if (hasVatBook(c)) c.exec("DELETE FROM ulb.knjigair");
    c.exec("UPDATE main.stev SET sif_dok = 0 WHERE sif_tip <> 'PREJ'");
    nextBusinessYear(c); // a document begun before this is not saved after it
    if (book_) {
        noteRename(c, book_->path(), aside.book); // the table before its memo file
        if (!aside.memo.isEmpty()) noteRename(c, book_->memoPath(), aside.memo);
    }
    tx.commit();
    aside.noted = true;
    said(4);
    finishRenames(c); // while the old book is still held, so nobody writes into it meanwhile
    book_.reset();
    if (temp_) dropConsignmentsAndLoans(*temp_);
    said(5);
}

} // namespace zop::books::transfers
