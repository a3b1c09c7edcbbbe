#include "books/stock/movement_sources.h"

#include "books/masterdata/prices.h"
#include "books/stock/movements.h"
#include "core/decimal.h"
#include "core/error.h"
#include "store/ddl.h"
#include "store/row.h"
#include "store/sqlite.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <thread>

namespace zop::books::stock::detail {

namespace {

struct Entry {
    Decimal cena, pcena, prejem, izdaja, stopnja;
};

using Rule = void (*)(const Decimal* v, int param, Entry& e);

// Where a row's cost centre and date come from.
enum class Place { Header, Line, Opening };

struct Step {
    const char* tip;
    const char* lines;
    const char* header; // joined on sif_dok; a line without one is left out
    Place place;
    bool partner;
    std::array<const char*, 6> values; // numeric columns of the line, in the order the rule takes them
    Rule rule;
    // Rows are only ever appended, a whole receipt in one commit above every row before it, so the
    // table may be read in pieces of rowids, each its own short read, side by side, and a till at
    // another station gets its commit in between.
    bool appendOnly = false;
};

const Decimal hundred(100);

void purchase(const Decimal* v, int, Entry& e) { // cena, rabat, pcena, kolicina, stopnja_da
    e.cena = discounted(v[0], v[1]);
    e.pcena = v[2];
    e.prejem = v[3];
    e.stopnja = v[4];
}
void count(const Decimal* v, int, Entry& e) { // cena, mpcena, stopnja_da, prejem, izdaja
    e.cena = v[0];
    e.pcena = withoutVat(v[1], v[2]);
    e.stopnja = v[2];
    e.prejem = v[3];
    e.izdaja = v[4];
}
void material(const Decimal* v, int, Entry& e) { // cena, kolicina
    e.cena = e.pcena = v[0];
    e.izdaja = v[1];
}
void product(const Decimal* v, int, Entry& e) { // cena, kolicina
    e.cena = e.pcena = v[0];
    e.prejem = v[1];
}
void delivery(const Decimal* v, int param, Entry& e) { // nab_cena, ncena, stopnja_da, cena, rabat, kolicina
    e.cena = v[0];
    e.pcena = param == movements::listPrices ? withoutVat(v[1], v[2]) : discounted(v[3], v[4]);
    e.stopnja = v[2];
    e.izdaja = v[5];
}
void credit(const Decimal* v, int, Entry& e) { // cena, rabat, kolicina, skolicina, stopnja_da
    // Both net of discount; only `cena` is cut to its two decimals, as on every other row.
    e.cena = e.pcena = discounted(v[0], v[1]);
    e.izdaja = v[2] - v[3];
    e.stopnja = v[4];
}
void retail(const Decimal* v, int param, Entry& e) { // cena, rabat, kolicina, stopnja_da
    e.cena = e.pcena = v[0];
    // The price before the receipt's discount; a whole discount leaves nothing to derive it from.
    if (param == movements::listPrices && v[1] != hundred) e.pcena = v[0] * hundred / (hundred - v[1]);
    e.izdaja = v[2];
    e.stopnja = v[3];
}
void loan(const Decimal* v, int, Entry& e) { // cena, rabat, kolicina, stopnja_da
    e.cena = discounted(v[0], v[1]);
    e.pcena = v[0];
    e.izdaja = v[2];
    e.stopnja = v[3];
}

// In this order: on one article and day a count comes before the receipts, a work order issues its
// materials before it receives its product, and consignments come after deliveries and credit
// notes and before retail sales.
const Step steps[] = {
    {"ZACE",
     "zacearti",
     nullptr,
     Place::Opening,
     false,
     {"cena", "rabat", "pcena", "kolicina", "stopnja_da"},
     purchase},
    {"INVE",
     "invearti",
     "invepart",
     Place::Header,
     false,
     {"cena", "mpcena", "stopnja_da", "prejem", "izdaja"},
     count},
    {"PREV",
     "prevarti",
     "prevpart",
     Place::Header,
     true,
     {"cena", "rabat", "pcena", "kolicina", "stopnja_da"},
     purchase},
    {"NALO", "prevproi", "dobaproi", Place::Header, false, {"cena", "kolicina"}, material},
    {"NALO", "dobaproi", nullptr, Place::Line, false, {"cena", "kolicina"}, product},
    {"DOBA",
     "dobaarti",
     "dobapart",
     Place::Header,
     true,
     {"nab_cena", "ncena", "stopnja_da", "cena", "rabat", "kolicina"},
     delivery},
    {"DOBR",
     "dobrarti",
     "dobrpart",
     Place::Header,
     false,
     {"cena", "rabat", "kolicina", "skolicina", "stopnja_da"},
     credit},
    {"KONS",
     "konsarti",
     "konspart",
     Place::Header,
     false,
     {"cena", "rabat", "pcena", "kolicina", "stopnja_da"},
     purchase},
    {"MALO",
     "malodnev",
     nullptr,
     Place::Line,
     false,
     {"cena", "rabat", "kolicina", "stopnja_da"},
     retail,
     true},
    {"REVE", "revearti", "revepart", Place::Header, false, {"cena", "rabat", "kolicina", "stopnja_da"}, loan},
};

struct Header {
    std::array<char, 22> bytes; // sif_sm, sif_pp, datum_dok as TEMP stores them
    std::uint32_t date;
};

// The columns in stored order; in pieces, the rows of rowids ?1 < rowid <= ?2.
class Select {
public:
    enum class Rows { All, Piece };
    Select(store::Connection& c, const store::LayoutPtr& layout, QStringList columns, Rows rows = Rows::All)
        : st_(prepare(c, layout, columns, rows)) {}
    store::Statement& operator*() { return st_; }

private:
    static store::Statement prepare(store::Connection& c, const store::LayoutPtr& layout,
                                    const QStringList& columns, Rows rows) {
        QStringList quoted;
        for (const QString& n : columns) {
            if (layout->indexOf(n) < 0)
                throw Error(ErrorCode::Schema,
                            QStringLiteral("Tabela %1 nima stolpca %2").arg(layout->table(), n), {},
                            layout->table());
            quoted << store::quoted(n);
        }
        const QString where =
            rows == Rows::Piece ? QStringLiteral(" WHERE rowid > ?1 AND rowid <= ?2") : QString();
        const QByteArray sql = ("SELECT " + quoted.join(", ") + " FROM main." +
                                store::quoted(layout->table()) + where + " ORDER BY rowid")
                                   .toUtf8();
        return c.prepare({sql.constData(), size_t(sql.size())});
    }
    store::Statement st_;
};

// A table read in pieces: the rowids up to the last at the start, a piece each.
struct Pieces {
    std::int64_t size = 0;
    std::vector<Rows*> rows; // per piece
    std::atomic<std::size_t> next = 0;
};

// One source on a connection of its own. It only reads the article list, which others read at the
// same time: the codes the list lacks it numbers after the list's own, for the caller to add.
class StepReader {
public:
    StepReader(const Gathering& g, const Step& s, store::Connection& c, Rows& rows)
        : g_(g)
        , s_(s)
        , c_(c)
        , rows_(&rows)
        , filled_{&rows}
        , base_(std::uint32_t(g.articles.size()))
        , names_(g.articles.size()) {}

    void run() {
        store::ReadTransaction read(c_); // a document's header and lines as one station saved them
        store::LayoutPtr lines = store::readLayout(c_, QStringLiteral("main"), QString::fromLatin1(s_.lines));
        if (!lines) return; // an older year without this document
        if (s_.header && !readHeaders()) return;
        Select st(c_, lines, columns(*lines));
        while ((*st).step())
            take(*st);
    }

    // Takes pieces until none is left; the table's layout as given.
    void runPieces(const store::LayoutPtr& lines, Pieces& pieces) {
        filled_.clear();
        Select st(c_, lines, columns(*lines), Select::Rows::Piece);
        for (std::size_t k; (k = pieces.next++) < pieces.rows.size();) {
            rows_ = pieces.rows[k];
            rows_->reserve(std::size_t(pieces.size));
            filled_.push_back(rows_);
            store::ReadTransaction piece(c_);
            (*st).reset();
            (*st).bind(1, std::int64_t(k) * pieces.size);
            (*st).bind(2, std::int64_t(k + 1) * pieces.size);
            while ((*st).step())
                take(*st);
        }
    }

    // The codes missing from the list, in the order met; their articles are base + their place.
    const std::vector<std::string>& missing() const { return missingCodes_; }
    std::uint32_t base() const { return base_; }
    const std::vector<Rows*>& filled() const { return filled_; } // the parts its rows went to

private:
    // The line's number, article and name, its place when the line has one, then the rule's values.
    QStringList columns(const store::Layout& lines) {
        QStringList names{QStringLiteral("sif_dok"), QStringLiteral("sif_ar"), QStringLiteral("naz_ar")};
        if (s_.place == Place::Line) names << QStringLiteral("sif_sm") << QStringLiteral("datum_dok");
        first_ = int(names.size());
        count_ = 0;
        for (const char* v : s_.values)
            if (v) {
                names << QString::fromLatin1(v);
                const int i = lines.indexOf(names.back());
                if (i >= 0) decimals_[size_t(count_)] = lines.column(i).decimals;
                ++count_;
            }
        return names;
    }

    void take(store::Statement& st) {
        const std::int64_t number = st.integer(0);
        const Header* header = nullptr;
        if (s_.header) {
            auto it = headers_.find(number);
            if (it == headers_.end()) return;
            header = &it->second;
        }
        const std::uint32_t article = find(st.utf8(1));
        if (!reachesPass(articleOf(article), g_.param)) return;
        Decimal values[6];
        for (int i = 0; i < count_; ++i)
            values[i] = Decimal::fromStored(st.integer(first_ + i), decimals_[size_t(i)]);
        Entry e;
        s_.rule(values, g_.param, e);
        add(st, number, article, header, e);
    }

    std::uint32_t find(std::string_view code) {
        code = trimmed(code);
        if (auto found = g_.articles.lookup(code)) return *found;
        auto [it, fresh] = missing_.try_emplace(std::string(code), std::uint32_t(missingCodes_.size()));
        if (fresh) {
            missingCodes_.push_back(it->first);
            Article a;
            a.code = encode(QString::fromUtf8(code.data(), qsizetype(code.size())), g_.cp)
                         .leftJustified(13, ' ', true);
            missingArticles_.push_back(std::move(a));
            names_.emplace_back();
        }
        return base_ + it->second;
    }
    const Article& articleOf(std::uint32_t a) const {
        return a < base_ ? g_.articles.at(a) : missingArticles_[a - base_];
    }

    bool readHeaders() {
        store::LayoutPtr layout =
            store::readLayout(c_, QStringLiteral("main"), QString::fromLatin1(s_.header));
        if (!layout) return false;
        QStringList names{QStringLiteral("sif_dok"), QStringLiteral("sif_sm"), QStringLiteral("datum_dok")};
        if (s_.partner) names << QStringLiteral("sif_pp");
        Select st(c_, layout, names);
        std::vector<char> scratch(size_t(g_.columns.recordLength), ' ');
        const TempColumns& t = g_.columns;
        while ((*st).step()) {
            std::memset(scratch.data(), ' ', scratch.size());
            putText(t.sif_sm, (*st).utf8(1), g_.cp, scratch.data(), g_.file);
            Header h;
            h.date = putDate(t.datum_dok, (*st).utf8(2), scratch.data());
            if (s_.partner) putText(t.sif_pp, (*st).utf8(3), g_.cp, scratch.data(), g_.file);
            std::memcpy(h.bytes.data(), scratch.data() + t.sif_sm.offset, 4);
            std::memcpy(h.bytes.data() + 4, scratch.data() + t.sif_pp.offset, 10);
            std::memcpy(h.bytes.data() + 14, scratch.data() + t.datum_dok.offset, 8);
            headers_.try_emplace((*st).integer(0), h); // the first header of a number
        }
        return true;
    }

    void add(store::Statement& st, std::int64_t number, std::uint32_t article, const Header* header,
             const Entry& e) {
        const TempColumns& t = g_.columns;
        Movement* m = nullptr;
        char* row = rows_->add(m);
        const Article& a = articleOf(article);
        std::memcpy(row + t.tip_dok.offset, s_.tip, 4);
        putScaled(t.sif_dok, number, row, g_.file);
        putBytes(t.sif_ar, a.code, row);
        putName(t.naz_ar, st.utf8(2), names_[article], g_.cp, row, g_.file);
        m->article = article;
        m->date = 0;
        if (header) {
            std::memcpy(row + t.sif_sm.offset, header->bytes.data(), 4);
            std::memcpy(row + t.sif_pp.offset, header->bytes.data() + 4, 10);
            std::memcpy(row + t.datum_dok.offset, header->bytes.data() + 14, 8);
            m->date = header->date;
        } else if (s_.place == Place::Line) {
            putText(t.sif_sm, st.utf8(3), g_.cp, row, g_.file);
            m->date = putDate(t.datum_dok, st.utf8(4), row);
        } else {
            row[t.sif_sm.offset] = '1';
        }
        if (!s_.partner) std::memset(row + t.sif_pp.offset, ' ', 10);
        putBytes(t.sif_gr, a.group, row);
        m->cena = scaledTo(e.cena, t.cena.decimals);
        m->prejem = scaledTo(e.prejem, t.prejem.decimals);
        m->izdaja = scaledTo(e.izdaja, t.izdaja.decimals);
        putDecimal(t.pcena, e.pcena, row, g_.file);
        putScaled(t.prejem, m->prejem, row, g_.file);
        putScaled(t.izdaja, m->izdaja, row, g_.file);
        putDecimal(t.stopnja_da, e.stopnja, row, g_.file);
    }

    const Gathering& g_;
    const Step& s_;
    store::Connection& c_;
    Rows* rows_;
    std::vector<Rows*> filled_;
    std::uint32_t base_;
    std::vector<NameCache> names_; // by article
    std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> missing_;
    std::vector<std::string> missingCodes_;
    std::vector<Article> missingArticles_;
    std::array<int, 6> decimals_{};
    int first_ = 0, count_ = 0;
    std::unordered_map<std::int64_t, Header> headers_;
};

} // namespace

bool reachesPass(const Article& a, int param) {
    const bool stockedOnly =
        param == movements::stocked || param == movements::listPrices || param == movements::withoutLoans;
    return !stockedOnly || (a.exists && a.stocked);
}

bool stays(const Article& a, int param) {
    if (param == movements::services) return !(a.exists && a.stocked);
    return reachesPass(a, param);
}

void loadArticles(store::Connection& c, Articles& articles, CodePage cp) {
    store::Statement st = c.prepare("SELECT sif_ar, sif_gr, skl_ar FROM sifranti.arti ORDER BY rowid");
    while (st.step()) {
        std::string_view code = trimmed(st.utf8(0));
        Article a;
        a.exists = true;
        a.stocked = st.integer(2) != 0;
        a.group =
            encode(QString::fromUtf8(trimmed(st.utf8(1)).data(), qsizetype(trimmed(st.utf8(1)).size())), cp)
                .leftJustified(4, ' ', true);
        QByteArray encoded =
            encode(QString::fromUtf8(code.data(), qsizetype(code.size())), cp).leftJustified(13, ' ', true);
        articles.add(code, encoded, std::move(a));
    }
}

namespace {

constexpr std::int64_t pieceRows = 50000; // a short read: a till's commit waits for one at most
constexpr int pieceReaders = 4;
constexpr std::size_t mostParts = std::size_t(1) << (32 - AllRows::partShift);

// The last rowid of a table read in pieces, 0 when it has none; its layout, null when it is missing.
std::int64_t lastRowid(store::Connection& c, const char* table, store::LayoutPtr& layout) {
    store::ReadTransaction read(c);
    layout = store::readLayout(c, QStringLiteral("main"), QString::fromLatin1(table));
    if (!layout) return 0;
    const QByteArray sql = ("SELECT max(rowid) FROM main." + store::quoted(layout->table())).toUtf8();
    store::Statement st = c.prepare({sql.constData(), size_t(sql.size())});
    return st.step() ? st.integer(0) : 0;
}

} // namespace

void gather(const Gathering& g) {
    struct Reader {
        std::size_t step;
        std::unique_ptr<StepReader> reader;
        std::thread thread;
        std::exception_ptr failed;
    };
    const QString file = g.c.file();
    // Each step's rows are one part, those read in pieces a part per piece, in the order of the steps.
    std::vector<std::size_t> firstPart(std::size(steps) + 1, 0);
    store::LayoutPtr pieceLayout;
    Pieces pieces;
    std::size_t pieceStep = std::size(steps);
    for (std::size_t n = 0; n < std::size(steps); ++n) {
        std::size_t count = 1;
        if (steps[n].appendOnly) {
            store::Connection c(file, store::Connection::Open::ReadOnly); // g.c may be in a transaction
            const std::int64_t last = lastRowid(c, steps[n].lines, pieceLayout);
            pieces.size = std::max(pieceRows, last / std::int64_t(mostParts / 2) + 1);
            count = std::size_t((last + pieces.size - 1) / pieces.size);
            pieceStep = n;
        }
        firstPart[n + 1] = firstPart[n] + count;
    }
    if (firstPart.back() > mostParts)
        throw Error(ErrorCode::Value, QStringLiteral("Preveč premikov za eno obdelavo"), {}, g.file);
    g.rows.parts.clear();
    for (std::size_t p = 0; p < firstPart.back(); ++p)
        g.rows.parts.emplace_back(g.columns.recordLength);
    if (pieceStep < std::size(steps))
        for (std::size_t p = firstPart[pieceStep]; p < firstPart[pieceStep + 1]; ++p)
            pieces.rows.push_back(&g.rows.parts[p]);

    std::vector<Reader> readers;
    readers.reserve(std::size(steps) + pieceReaders);
    for (std::size_t n = 0; n < std::size(steps); ++n) {
        if (n == 9 && g.param == movements::withoutLoans) continue;
        const bool inPieces = n == pieceStep;
        if (inPieces && pieces.rows.empty()) continue;
        for (int k = 0; k < (inPieces ? pieceReaders : 1); ++k) {
            Reader& r = readers.emplace_back();
            r.step = n;
            r.thread = std::thread(
                [&g, &r, &file, &pieces, &pieceLayout, inPieces, &rows = g.rows.parts[firstPart[n]]] {
                    try {
                        store::Connection c(file, store::Connection::Open::ReadOnly);
                        c.exec("PRAGMA main.cache_size=-256"); // read through once: no page is met again
                        r.reader = std::make_unique<StepReader>(g, steps[r.step], c, rows);
                        if (inPieces)
                            r.reader->runPieces(pieceLayout, pieces);
                        else
                            r.reader->run();
                    } catch (...) {
                        r.failed = std::current_exception();
                    }
                });
        }
    }
    std::exception_ptr failed;
    for (std::size_t i = 0, n = 0; n < std::size(steps); ++n) {
        for (; i < readers.size() && readers[i].step == n; ++i) {
            readers[i].thread.join();
            if (!failed) failed = readers[i].failed;
        }
        if (g.progress && !failed) g.progress(int(n + 1));
    }
    if (failed) std::rethrow_exception(failed);
    for (const Rows& part : g.rows.parts)
        if (part.size() > (std::size_t(1) << AllRows::partShift))
            throw Error(ErrorCode::Value, QStringLiteral("Preveč premikov za eno obdelavo"), {}, g.file);
    // The codes the list lacks get their numbers in the order of the steps.
    for (const Reader& reader : readers) {
        const StepReader& r = *reader.reader;
        if (r.missing().empty()) continue;
        std::vector<std::uint32_t> number;
        for (const std::string& code : r.missing())
            number.push_back(g.articles.find(code, g.cp));
        for (Rows* rows : r.filled())
            for (std::size_t i = 0; i < rows->size(); ++i) {
                Movement& m = rows->move(i);
                if (m.article >= r.base()) m.article = number[m.article - r.base()];
            }
    }
}

} // namespace zop::books::stock::detail
