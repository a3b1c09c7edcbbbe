#include "books/stock/movements.h"

#include "books/schema/dbf_fields.h"
#include "books/schema/tables.h"
#include "books/stock/movement_sources.h"
#include "core/format.h"
#include "dbf/header.h"
#include "dbf/io.h"
#include "dbf/new_table.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace zop::books::stock {

using namespace detail;

namespace {

// n / d rounded half away from zero.
std::int64_t quotient(__int128 n, __int128 d) {
    if (d < 0) n = -n, d = -d;
    if (n >= INT64_MIN && n <= INT64_MAX && d <= INT64_MAX) { // the common case, at a fraction of the cost
        const std::int64_t a = std::int64_t(n), b = std::int64_t(d);
        std::int64_t q = a / b, r = a % b;
        if (2 * (r < 0 ? -r : r) >= b) q += a < 0 ? -1 : 1;
        return q;
    }
    __int128 q = n / d, r = n % d;
    if (2 * (r < 0 ? -r : r) >= d) q += n < 0 ? -1 : 1;
    return std::int64_t(q);
}

// Issues from zero stock: asked about once, then written to the log or not.
class ZeroStockLog {
public:
    ZeroStockLog(const EngineFiles& files, const EngineCalls& calls, const TempColumns& columns, CodePage cp)
        : file_(files.log)
        , calls_(calls)
        , columns_(columns)
        , cp_(cp) {}

    void report(const char* row) {
        if (!asked_) {
            asked_ = true;
            wanted_ = calls_.showErrors && calls_.showErrors();
        }
        if (!wanted_) return;
        const bool first = !tried_;
        tried_ = true;
        if (!file_.isOpen() && !file_.open(QIODevice::WriteOnly | QIODevice::Append)) {
            if (calls_.notice)
                calls_.notice(QStringLiteral("Ne morem kreirati ali odpreti LOG.TXT datoteke"));
            return;
        }
        if (first) file_.write("Začetek izpisa \r\n");
        file_.write(line(row).toUtf8());
        written_ = true;
    }
    bool written() const { return written_; }

private:
    QString line(const char* row) const {
        const TempColumns& t = columns_;
        const QString code = decode(QByteArrayView(row + t.sif_ar.offset, t.sif_ar.width), cp_);
        const QString number = QString::fromLatin1(row + t.sif_dok.offset, t.sif_dok.width);
        const QDate date =
            QDate::fromString(QString::fromLatin1(row + t.datum_dok.offset, 8), QStringLiteral("yyyyMMdd"));
        return QStringLiteral("NI ZALOGE PRI %1 %2 Z DNE %3\r\n").arg(code, number, formatDate(date));
    }

    QFile file_;
    const EngineCalls& calls_;
    const TempColumns& columns_;
    CodePage cp_;
    bool asked_ = false, wanted_ = false, tried_ = false, written_ = false;
};

// Article by code (as the table stores it), within one by date, then in the order gathered: the
// rows of each article together first, each article's few then sorted on their own.
std::vector<std::uint32_t> passOrder(AllRows& rows, Articles& articles) {
    std::vector<std::uint32_t> byCode(articles.size());
    for (std::uint32_t i = 0; i < byCode.size(); ++i)
        byCode[i] = i;
    std::sort(byCode.begin(), byCode.end(),
              [&](std::uint32_t a, std::uint32_t b) { return articles[a].code < articles[b].code; });
    std::vector<std::uint32_t> rank(byCode.size());
    for (std::uint32_t r = 0; r < byCode.size(); ++r)
        rank[byCode[r]] = r;
    std::vector<std::size_t> begin(byCode.size() + 1, 0); // where each article's rows begin
    for (const Rows& part : rows.parts)
        for (std::size_t i = 0; i < part.size(); ++i)
            ++begin[rank[part.move(i).article] + 1];
    for (std::size_t r = 0; r < byCode.size(); ++r)
        begin[r + 1] += begin[r];
    std::vector<std::size_t> next(begin.begin(), begin.end() - 1);
    std::vector<std::uint32_t> order(rows.size());
    for (std::size_t p = 0; p < rows.parts.size(); ++p)
        for (std::size_t i = 0; i < rows.parts[p].size(); ++i) // in the order gathered within an article
            order[next[rank[rows.parts[p].move(i).article]]++] = AllRows::number(p, i);
    for (std::size_t r = 0; r < byCode.size(); ++r)
        std::stable_sort(
            order.begin() + std::ptrdiff_t(begin[r]), order.begin() + std::ptrdiff_t(begin[r + 1]),
            [&](std::uint32_t a, std::uint32_t b) { return rows.move(a).date < rows.move(b).date; });
    return order;
}

// The moving average: a receipt adds its quantity and its value at its own price; an issue takes
// value / quantity while the quantity is not exactly 0, else the last such average.
void costIssues(AllRows& rows, Articles& articles, const std::vector<std::uint32_t>& order,
                ZeroStockLog& log) {
    std::int64_t quantity = 0; // thousandths
    __int128 value = 0;        // hundredths
    std::int64_t last = 0;     // hundredths
    std::uint32_t current = UINT32_MAX;
    for (std::uint32_t i : order) {
        Movement& m = rows.move(i);
        if (m.article != current) {
            current = m.article;
            quantity = 0, value = 0, last = 0;
        }
        const Article& a = articles[m.article];
        if (m.prejem != 0 && a.exists) {
            quantity += m.prejem;
            value += quotient(__int128(m.prejem) * m.cena, 1000);
        }
        if (m.izdaja == 0) continue;
        if (quantity == 0) {
            m.cena = last;
            if (a.exists && a.stocked) log.report(rows.bytes(i));
        } else {
            m.cena = last = quotient(value * 1000, quantity);
        }
        if (a.exists) {
            quantity -= m.izdaja;
            value -= quotient(__int128(m.izdaja) * m.cena, 1000);
        }
    }
}

// The costs go into the rows as they are written, in the order gathered.
std::uint32_t write(dbf::NewTable& table, AllRows& all, Articles& articles, const TempColumns& t, int param) {
    for (Rows& rows : all.parts) {
        std::size_t run = 0; // kept rows side by side in memory, written at once
        char* first = nullptr;
        auto flush = [&] {
            if (run) table.add(first, run);
            run = 0;
        };
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Movement& m = rows.move(i);
            char* row = rows.bytes(i);
            if (!stays(articles[m.article], param)) {
                flush();
                continue;
            }
            putScaled(t.cena, m.cena, row, table.path());
            if (run && row != first + run * std::size_t(t.recordLength)) flush();
            if (!run) first = row;
            ++run;
        }
        flush();
    }
    return table.commit();
}

// The kept table becomes TEMP.DBF too: linked where the disk allows it, else copied, each time
// under a name aside that is then renamed over the old table.
void publish(const QString& kept, const QString& temp) {
    const QString aside = temp + QStringLiteral(".new");
    dbf::removeQuietly(aside);
    if (::link(QFile::encodeName(kept).constData(), QFile::encodeName(aside).constData()) != 0 &&
        !QFile::copy(kept, aside))
        dbf::throwOsError(errno, aside, QStringLiteral("kopija tabele premikov"));
    dbf::renameOver(aside, temp);
}

} // namespace

void costMovements(store::Connection& c, int param, const CostedArticle& article) {
    const QString name = QStringLiteral("TEMP");
    const TempColumns columns(dbf::layOut(schema::fieldsOf(zop::tables::temp), name));
    const CodePage cp = CodePage::Cp1250;
    Articles articles;
    loadArticles(c, articles, cp);
    AllRows rows;
    gather({c, param, cp, name, columns, articles, rows, {}});
    const EngineFiles noFiles;
    const EngineCalls noCalls;
    ZeroStockLog log(noFiles, noCalls, columns, cp);
    const std::vector<std::uint32_t> order = passOrder(rows, articles);
    costIssues(rows, articles, order, log);
    std::vector<Costed> own;
    for (std::size_t k = 0; k < order.size();) {
        const std::uint32_t a = rows.move(order[k]).article;
        own.clear();
        for (; k < order.size() && rows.move(order[k]).article == a; ++k) {
            const Movement& m = rows.move(order[k]);
            Costed& r = own.emplace_back(Costed{{}, m.prejem, m.izdaja, m.cena});
            std::memcpy(r.kind, rows.bytes(order[k]) + columns.tip_dok.offset, sizeof r.kind);
        }
        if (stays(articles[a], param)) article(decode(articles[a].code, cp).trimmed(), own);
    }
}

EngineResult buildMovements(store::Connection& c, const EngineFiles& files, int param,
                            const EngineCalls& calls) {
    dbf::NewTable table(files.keep.isEmpty() ? files.temp : files.keep, schema::fieldsOf(zop::tables::temp));
    const TempColumns columns(table.fields());
    const CodePage cp = table.codePage();
    Articles articles;
    loadArticles(c, articles, cp);
    AllRows rows;
    gather({c, param, cp, files.temp, columns, articles, rows, calls.progress});
    if (calls.progress) calls.progress(11);
    ZeroStockLog log(files, calls, columns, cp);
    costIssues(rows, articles, passOrder(rows, articles), log);
    EngineResult result;
    result.rows = write(table, rows, articles, columns, param);
    if (!files.keep.isEmpty()) publish(files.keep, files.temp);
    result.logged = log.written();
    if (calls.progress) calls.progress(12);
    return result;
}

} // namespace zop::books::stock
