/*
 * Works out the stock fields in memory: the article rows are loaded with those fields at zero, the
 * document tables are replayed over them one after another, and rows that report a change are
 * written back. A source table names the columns to read and the effect they have, and one
 * function turns each line's values into changes on its article. The averages come last, because
 * they need the sums of all the sources. Everything from the first read of the articles to the
 * last write lies in one transaction.
 */
#include "books/stock/rebuild.h"

#include "books/purchasing/purchase_line.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/stock/live_stock.h"
#include "core/error.h"
#include "store/ddl.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"
#include "store/stored.h"

#include <QHash>

namespace zop::books::stock {

namespace {

using store::Row;

// Only In and Product feed the basis of the average; Returned and Out move nothing but the
// quantity on hand.
enum class Effect {
    In,       // + kolicina on hand and in the basis, + znesek − davek_n × kolicina in value
    Product,  // the same with znesek as the value
    Returned, // + (prejem − izdaja) of a count, + (skolicina − kolicina) of a credit note
    Out,      // − kolicina
};

struct Source {
    const char* table;
    Effect effect;
    // apply() reads these by position without checking the count, so an entry must list as many as
    // its effect uses: three for In, two for Product and Returned, one for Out.
    std::vector<const char*> columns; // the values the effect takes, in its order
};

// In this order; the progress bar counts them.
const Source sources[] = {
    {"zacearti", Effect::In, {"kolicina", "znesek", "davek_n"}},
    {"invearti", Effect::Returned, {"prejem", "izdaja"}},
    {"prevarti", Effect::In, {"kolicina", "znesek", "davek_n"}},
    {"prevproi", Effect::Out, {"kolicina"}},
    {"dobaproi", Effect::Product, {"kolicina", "znesek"}},
    {"dobaarti", Effect::Out, {"kolicina"}},
    {"dobrarti", Effect::Returned, {"skolicina", "kolicina"}},
    {"konsarti", Effect::In, {"kolicina", "znesek", "davek_n"}},
    {"malodnev", Effect::Out, {"kolicina"}},
    {"revearti", Effect::Out, {"kolicina"}},
};

// find() hands out pointers into rows_, which stay valid because the vector is not resized after
// the constructor.
class Articles {
public:
    explicit Articles(store::Connection& c)
        : table_(c, QStringLiteral("sifranti"), QStringLiteral("arti"), &tables::arti) {
        rows_ = table_.select({});
        for (size_t i = 0; i < rows_.size(); ++i) {
            Row& r = rows_[i];
            // A later row with the same code is still zeroed below, but no movement reaches it, so
            // its quantity and basis stay at zero.
            if (!byCode_.contains(r[col::sif_ar])) byCode_.insert(r[col::sif_ar], int(i));
            for (auto key : {col::sta_ar, col::sta_nab, col::vre_nab, col::povcena_ar})
                r.set(key, Decimal());
        }
    }
    Row* find(const QString& code) {
        auto it = byCode_.constFind(code);
        return it == byCode_.constEnd() ? nullptr : &rows_[size_t(*it)];
    }
    void finish() {
        for (Row& r : rows_) {
            r.set(col::povcena_ar, rebuiltAverage(r));
            if (r.anyChanged()) table_.update(r);
        }
    }

private:
    store::SqliteTable table_;
    std::vector<Row> rows_;
    QHash<QString, int> byCode_; // the first row of a code, as a lookup by code finds it
};

// An article that is not stocked keeps zero on hand, yet its receipts still enter the basis. An In
// line of 10 pieces with znesek 122 and davek_n 2.2 adds 10 to the quantity and 122 − 22 = 100 to
// the value.
void apply(Row& article, Effect e, const std::vector<Decimal>& v) {
    bool stocked = article[col::skl_ar];
    auto onHand = [&](const Decimal& change) {
        if (stocked) article.set(col::sta_ar, article[col::sta_ar] + change);
    };
    switch (e) {
    case Effect::In:
        onHand(v[0]);
        addToBasis(article, v[0], purchasing::valueWithoutVat(v[1], v[2], v[0]));
        return;
    case Effect::Product:
        onHand(v[0]);
        addToBasis(article, v[0], v[1]);
        return;
    case Effect::Returned:
        // A count with prejem 0 and izdaja 3 gives −3; a credit note with skolicina 5 and kolicina
        // 2 gives +3.
        onHand(v[0] - v[1]);
        return;
    case Effect::Out:
        onHand(-v[0]);
        return;
    }
}

void replay(store::Connection& c, const Source& s, Articles& articles) {
    const QString table = QString::fromLatin1(s.table);
    store::LayoutPtr layout = store::readLayout(c, QStringLiteral("main"), table);
    if (!layout) return; // an older year without this document
    const std::vector<const char*>& names = s.columns;
    std::vector<int> at;
    QStringList select{QStringLiteral("sif_ar")};
    for (const char* n : names) {
        int i = layout->indexOf(QString::fromLatin1(n));
        if (i < 0)
            throw Error(ErrorCode::Schema, QStringLiteral("Tabela %1 nima stolpca %2").arg(table, n), {},
                        table);
        at.push_back(i);
        select << store::quoted(QString::fromLatin1(n));
    }
    QByteArray sql =
        ("SELECT " + select.join(", ") + " FROM main." + store::quoted(table) + " ORDER BY rowid").toUtf8();
    store::Statement st = c.prepare({sql.constData(), size_t(sql.size())});
    std::vector<Decimal> values(names.size());
    while (st.step()) {
        Row* article = articles.find(store::withoutTrailingBlanks(st.text(0)));
        if (!article) continue;
        for (size_t i = 0; i < at.size(); ++i) {
            // Result column 0 is the article code, hence the + 1.
            store::Value v = store::readValue(st, int(i) + 1, layout->column(at[i]), table);
            auto* d = std::get_if<Decimal>(&v);
            // Anything that is not a Decimal, such as NULL, counts as 0. Each slot is assigned on
            // every row, so no value carries over from the line before.
            values[i] = d ? *d : Decimal();
        }
        apply(*article, s.effect, values);
    }
}

} // namespace

// Steps 1 to 10 follow the sources, and a table the year lacks still counts as one; 11 means the
// articles are written, 12 that the transaction is committed.
void rebuild(store::Connection& c, const std::function<void(int)>& progress) {
    auto report = [&](int step) {
        if (progress) progress(step);
    };
    store::Transaction tx(c);
    Articles articles(c);
    int step = 0;
    for (const Source& s : sources) {
        replay(c, s, articles);
        report(++step);
    }
    articles.finish();
    report(11);
    tx.commit();
    report(12);
}

} // namespace zop::books::stock
