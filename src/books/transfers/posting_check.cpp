/*
 * Reads the line tables one after another and writes a line of text for each defect found in their
 * rows. checkPostings loads the article codes into memory once, then has check() run over each
 * table, with Findings writing and counting. The output goes through a QSaveFile, which takes the
 * final name only on commit. A table that raises an Error is recorded and the run goes on with the
 * next.
 */
#include "books/transfers/posting_check.h"

#include "books/line_tables.h"
#include "store/ddl.h"
#include "store/sqlite.h"

#include <QSaveFile>
#include <string>
#include <unordered_set>

namespace zop::books::transfers {

namespace {

// Unknown codes are padded to this many characters, so "A12" is followed by ten blanks; a longer
// code is not cut.
constexpr int codeWidth = 13;

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

std::string_view withoutTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// The codes of the article list, read once: every line is looked up here, not in the file.
class Articles {
public:
    explicit Articles(store::Connection& c) {
        store::Statement st = c.prepare("SELECT sif_ar FROM sifranti.arti");
        // Trimmed here as check() trims the line's code, so "A12" and "A12   " count as the same
        // article. has() does no trimming of its own and expects a trimmed code.
        while (st.step())
            codes_.emplace(withoutTrailingBlanks(st.utf8(0)));
    }
    bool has(std::string_view code) {
        key_.assign(code); // one buffer, so that a million lookups allocate nothing
        return codes_.count(key_) > 0;
    }

private:
    std::unordered_set<std::string> codes_;
    std::string key_;
};

class Findings {
public:
    explicit Findings(QSaveFile& out)
        : out_(out) {}
    // Has to be called before the first add() of a table: the name stays in front of each finding
    // until the next call.
    void table(const TableDef& def) { name_ = qs(def.name).toUpper().toUtf8(); }
    void add(std::int64_t recno, const QByteArray& text) {
        // A failed write (a full disk) keeps the file from taking its name at the end.
        out_.write(name_ + QByteArray::number(recno).rightJustified(6) + text + "\r\n");
        ++count_;
    }
    std::int64_t count() const { return count_; }

private:
    QSaveFile& out_;
    QByteArray name_;
    std::int64_t count_ = 0;
};

// The statement's columns: rowid, sif_ar, cena, then sif_da where tested, then the quantities.
store::Statement rowsOf(store::Connection& c, const LineTable& t, const store::Layout& layout) {
    QStringList columns{QStringLiteral("sif_ar"), QStringLiteral("cena")};
    if (t.taxCode) columns << QStringLiteral("sif_da");
    for (NumberCol q : t.quantity)
        columns << qs(q.name);
    const QString table = qs(t.def.name);
    // Tested before the SQL is built, so that a lacking column gives an Error naming table and
    // column, which checkPostings records as that table's failure.
    for (const QString& name : columns)
        if (layout.indexOf(name) < 0)
            throw Error(ErrorCode::Schema, QStringLiteral("Tabela %1 nima stolpca %2").arg(table, name), {},
                        table);
    QByteArray sql =
        ("SELECT rowid, " + columns.join(", ") + " FROM main." + store::quoted(table) + " ORDER BY rowid")
            .toUtf8();
    return c.prepare({sql.constData(), size_t(sql.size())});
}

void check(store::Connection& c, const LineTable& t, Articles& articles, Findings& out) {
    store::LayoutPtr layout = store::readLayout(c, QStringLiteral("main"), qs(t.def.name));
    if (!layout) return; // an older year without this document
    store::Statement st = rowsOf(c, t, *layout);
    // Follows the column order of rowsOf: rowid 0, sif_ar 1, cena 2, then sif_da at 3 and
    // quantities from 4, or quantities from 3 where no tax code is read. A change of order there
    // has to be made here too.
    const int quantityAt = t.taxCode ? 4 : 3;
    const int quantities = int(t.quantity.size());
    while (st.step()) {
        const std::int64_t recno = st.integer(0);
        const std::string_view code = withoutTrailingBlanks(st.utf8(1));
        if (code.empty()) out.add(recno, " Prazna šifra");
        if (!articles.has(code)) {
            QString shown = QString::fromUtf8(code.data(), qsizetype(code.size()));
            out.add(recno, " Prazna šifra " + shown.leftJustified(codeWidth).toUtf8());
        }
        // Stays true only while each quantity is 0: with 0 and 5 the row has a quantity and is not
        // reported.
        bool none = true;
        for (int i = 0; i < quantities; ++i)
            none = none && st.integer(quantityAt + i) == 0;
        if (none) out.add(recno, " Ni količine ");
        if (st.integer(2) == 0) out.add(recno, " Ni cene ");
        if (t.taxCode && withoutTrailingBlanks(st.utf8(3)).empty()) out.add(recno, " Ni davka ");
    }
}

} // namespace

PostingCheck checkPostings(store::Connection& c, const QString& file,
                           const std::function<void(int)>& progress) {
    PostingCheck result;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return result;
    Findings findings(out);
    Articles articles(c);
    const auto& all = lineTables();
    for (size_t i = 0; i < all.size(); ++i) {
        // One try for each table, so that a failure ends only that table; findings it had already
        // written stay in the file and in the count.
        try {
            findings.table(all[i].def);
            check(c, all[i], articles, findings);
        } catch (const Error& e) {
            result.failures.push_back(e);
        }
        // The last table is left out here: its step is reported as 12, and only once the file has
        // been committed.
        if (progress && i + 1 < all.size()) progress(int(i) + 1);
    }
    if (!out.commit())
        throw Error(ErrorCode::File,
                    QStringLiteral("Datoteke %1 ni mogoče zapisati: %2").arg(file, out.errorString()));
    result.written = true;
    result.findings = findings.count();
    if (progress) progress(12);
    return result;
}

} // namespace zop::books::transfers
