/*
 * Takes a receipt file into the database in two passes: planImport reads the articles and works
 * out what would change, and importReceipt later writes it. Both passes go through articlesOf and
 * planFrom, so the plan shown to the user can be compared with one made afresh inside the write
 * transaction. The caller carries the same ReceiptFile and ImportPlan from the first pass to the
 * second. The file is emptied only after the commit, so a failure in between leaves it full, and
 * importedAs is there to recognise it at the next attempt.
 */
#include "books/transfers/receipt_import.h"

#include "books/numbers.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/error.h"
#include "dbf/table.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

#include <QFileInfo>
#include <map>
#include <optional>

namespace zop::books::transfers {

namespace {

using Articles = std::map<QString, std::optional<store::Row>>;

// Gives nullopt for a code that the list lacks, which planFrom turns into an Add.
std::optional<store::Row> article(store::SqliteTable& arti, const QString& code) {
    store::Select s;
    s.where(col::sif_ar, store::Condition::Eq, code);
    s.limit = 1;
    std::vector<store::Row> found = arti.select(s);
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

// Looks each code up once however many lines carry it. A missing article is kept as a nullopt
// entry, not skipped, because planFrom calls at() for every line and would throw on an absent key.
Articles articlesOf(store::Connection& c, const ReceiptFile& f) {
    store::SqliteTable arti(c, tables::arti);
    Articles out;
    for (const store::Row& line : f.lines) {
        const QString code = line[col::sif_ar];
        if (!out.contains(code)) out[code] = article(arti, code);
    }
    return out;
}

// The code is padded to 13 characters; a longer one is not cut.
QString refusal(const store::Row& a) {
    return QStringLiteral(
               "Artikel %1 %2 ima drugačno ceno v šifrantu. Naredi nivelacijo in poskušaj ponovno!!")
        .arg(a[col::sif_ar].leftJustified(13), store::withoutTrailingBlanks(a[col::naz_ar]));
}

// The lines of a stored receipt as the file's lines would stand there.
bool sameLines(store::SqliteTable& lines, const Decimal& receipt, const ReceiptFile& f) {
    store::Select s;
    s.where(col::sif_dok, store::Condition::Eq, receipt);
    const std::vector<store::Row> stored = lines.select(s);
    // Must come before the loop, which indexes both lists with the same i. Lines are compared by
    // position, so the same lines in another order count as different.
    if (stored.size() != f.lines.size()) return false;
    for (size_t i = 0; i < stored.size(); ++i)
        for (auto key : {col::kolicina, col::znesek, col::cena, col::mpcena})
            if (stored[i][key] != f.lines[i][key] || stored[i][col::sif_ar] != f.lines[i][col::sif_ar])
                return false;
    return true;
}

// A receipt imported from this very file before: a kill between the import's commit and the
// emptying of its file leaves the file full, and it must not come in twice unasked.
std::int64_t importedAs(store::Connection& c, const ReceiptFile& f) {
    store::SqliteTable headers(c, tables::prevpart), lines(c, tables::prevarti);
    store::Select s;
    // Five header columns narrow the search before any lines are compared. The file's own number
    // is no use here, since an import stores the receipt under a new one.
    s.where(col::sif_pp, store::Condition::Eq, f.header[col::sif_pp])
        .where(col::datum_dok, store::Condition::Eq, f.header[col::datum_dok])
        .where(col::stev_racu, store::Condition::Eq, f.header[col::stev_racu])
        .where(col::znesek, store::Condition::Eq, f.header[col::znesek])
        .where(col::davek, store::Condition::Eq, f.header[col::davek]);
    // The first match ends the search; 0 means that no stored receipt matches.
    for (const store::Row& h : headers.select(s))
        if (sameLines(lines, h[col::sif_dok], f)) return h[col::sif_dok].toInt64();
    return 0;
}

// Works only on its arguments, so the same articles and file give the same plan in both passes. A
// refusal returns with no changes listed.
ImportPlan planFrom(const Articles& articles, const ReceiptFile& f) {
    ImportPlan p;
    for (const store::Row& line : f.lines) {
        const std::optional<store::Row>& a = articles.at(line[col::sif_ar]);
        // Refuses only when the article exists, its price differs and its stock is not zero. With
        // 10.00 in the list and 12.00 on the line, a stock of 5 refuses the file, while a stock of
        // 0 ends as a Reprice below.
        if (a && line[col::mpcena] != (*a)[col::mpcena_ar] && !(*a)[col::sta_ar].isZero()) {
            p.refusal = refusal(*a);
            return p;
        }
    }
    // The list as each line finds it, the lines before it having been taken in.
    struct Known {
        Decimal price;
        QString name;
    };
    // Articles missing from the list get no entry, so the first line with such a code becomes an
    // Add.
    std::map<QString, Known> list;
    for (const auto& [code, a] : articles)
        if (a) list[code] = {(*a)[col::mpcena_ar], (*a)[col::naz_ar]};
    // For a missing article on three lines priced 5.00, 6.00 and 6.00, the first gives an Add, the
    // second a Reprice and the third nothing.
    for (size_t i = 0; i < f.lines.size(); ++i) {
        const store::Row& line = f.lines[i];
        const QString code = line[col::sif_ar];
        auto known = list.find(code);
        if (known == list.end())
            p.changes.push_back({ArticleChange::Add, code, line[col::naz_ar], i});
        else if (known->second.price != line[col::mpcena])
            p.changes.push_back({ArticleChange::Reprice, code, known->second.name, i});
        // Without this a missing article on two lines would be added twice.
        list[code] = {line[col::mpcena], line[col::naz_ar]};
    }
    return p;
}

// The article's columns that the import sets from a line.
void priceFrom(store::Row& a, const store::Row& line) {
    // Shared by added and repriced articles. The code is left to the caller and the stock column
    // sta_ar is not set.
    a.set(col::naz_ar, line[col::naz_ar]);
    a.set(col::sif_da, line[col::sif_da]);
    a.set(col::ncena_ar, line[col::cena]);
    a.set(col::rabat, line[col::rabat]);
    a.set(col::pcena_ar, line[col::pcena]);
    a.set(col::mpcena_ar, line[col::mpcena]);
}

// Stops at the first table that cannot be had, and the error names that one.
void useShared(std::vector<store::SqliteTable*> tables) {
    for (store::SqliteTable* t : tables)
        if (!t->tryUse(store::Use::Shared))
            throw Error(ErrorCode::InUse,
                        QStringLiteral("Tabelo %1 ima v izključni rabi druga postaja").arg(t->name()),
                        QStringLiteral("uvoz prevzemnice"), t->name());
}

} // namespace

ImportPlan planImport(store::Connection& c, const ReceiptFile& file) {
    std::optional<store::ReadTransaction> read;
    // The articles and the stored receipts are read in one transaction; a caller's own is used
    // when there is one.
    if (!c.inTransaction()) read.emplace(c);
    ImportPlan p = planFrom(articlesOf(c, file), file);
    // A refused file is not looked up, so importedAs stays 0 beside a refusal.
    if (p.refusal.isEmpty()) p.importedAs = importedAs(c, file);
    return p;
}

QString importQuestion(const ReceiptFile& file) {
    return QStringLiteral("Prenesem prevzemnico št. ") + QString::number(file.receipt).rightJustified(10);
}

Said said(const ArticleChange& change) {
    if (change.kind == ArticleChange::Add)
        return {QStringLiteral("PRITISNI TIPKO"), QStringLiteral("Dodajam artikel ") + change.name};
    return {QStringLiteral("Napaka"), QStringLiteral("Artikel %1 ima drugačno ceno v šifrantu. Spreminjam !")
                                          .arg(store::withoutTrailingBlanks(change.name))};
}

ImportOutcome importReceipt(store::Connection& c, const ReceiptFile& file, const ImportPlan& shown,
                            const QDate& today) {
    ImportOutcome out;
    std::optional<dbf::Table> t;
    try {
        // Kept open in t until the function returns, so the table checked below is the one that is
        // emptied at the end.
        t.emplace(dbf::Table::open(file.path, {.access = dbf::Access::Exclusive}));
    } catch (const Error& e) {
        // Any failure to open other than InUse, a file that has gone for instance, is reported as
        // FileChanged and not thrown.
        if (e.code() != ErrorCode::InUse) return {ImportOutcome::FileChanged};
        throw Error(ErrorCode::InUse,
                    QStringLiteral("Datoteko %1 ima odprto druga postaja ali program")
                        .arg(QFileInfo(file.path).fileName()),
                    QStringLiteral("uvoz prevzemnice"), file.path);
    }
    if (fingerprintOf(file.path) != file.fingerprint) return {ImportOutcome::FileChanged};

    store::SqliteTable headers(c, tables::prevpart), lines(c, tables::prevarti), arti(c, tables::arti),
        counters(c, tables::stev);
    // Comes before the transaction, so a table in exclusive use elsewhere stops the import with
    // nothing written.
    useShared({&counters, &headers, &lines, &arti});
    {
        store::Transaction tx(c);
        const ImportPlan now = planFrom(articlesOf(c, file), file);
        // Changes are compared by kind, code, name and line, so a repriced article that was
        // renamed meanwhile is enough to stop. Returning here leaves the transaction uncommitted.
        if (!now.refusal.isEmpty() || now.changes != shown.changes) return {ImportOutcome::ArticlesChanged};
        // Taken only once the plan is known to hold, so an import stopped above uses up no number.
        out.receipt = takeNumber(c, QStringLiteral("PREV"));
        const Decimal number(out.receipt);
        store::Row header = file.header;
        header.set(col::sif_dok, number);
        headers.insert(header);
        for (store::Row line : file.lines) {
            line.set(col::sif_dok, number);
            lines.insert(line);
        }
        // The order matters: a Reprice may concern an article that an earlier Add in this same
        // loop has inserted.
        for (const ArticleChange& change : shown.changes) {
            const store::Row& line = file.lines[change.line];
            if (change.kind == ArticleChange::Add) {
                store::Row a = arti.blank(today);
                a.set(col::sif_ar, change.code);
                priceFrom(a, line);
                arti.insert(a);
            } else {
                // Found without a test, because the plan was confirmed in this transaction: the
                // article was in the list or has just been added.
                std::optional<store::Row> a = article(arti, change.code);
                priceFrom(*a, line);
                arti.update(*a);
            }
        }
        tx.commit();
    }
    // The receipt is already committed, so a failure here must not look like a failed import: the
    // status stays Done and the reason goes into notEmptied.
    try {
        t->zap();
    } catch (const Error& e) {
        out.notEmptied = e.message();
    }
    return out;
}

} // namespace zop::books::transfers
