/*
 * Runs what is typed at the command line: each line is ignored, opens a window or goes to SQLite,
 * and comes back as an Output with a status and a text. Console::enter makes that choice and
 * records the line in the history. SQL is split into statements that are rewritten, checked by a
 * Gate, run under one clock and formatted as text. All writes of a line share one scope, committed
 * only after the last statement has succeeded.
 */
#include "books/console/console.h"

#include "books/console/sql_text.h"
#include "books/console/true_values.h"
#include "books/station.h"
#include "core/decimal.h"
#include "core/error.h"
#include "store/column_rules.h"
#include "store/row.h"
#include "store/sqlite.h"
#include "store/stored.h"

#include <QLocale>
#include <QRegularExpression>
#include <sqlite3.h>

namespace zop::books::console {

// ---- History

// The command line holds 200 characters: blanks after the last one typed are no part of the line.
void History::add(const QString& typed) {
    QString line = typed;
    while (line.endsWith(u' '))
        line.chop(1);
    if (!lines_.isEmpty() && lines_.last() == line) return;
    lines_ << line;
    // One past the newest line, so that the next up() gives that line: with three lines the
    // position is 3 and up() moves to 2.
    position_ = int(lines_.size());
}

std::optional<QString> History::up() {
    if (lines_.isEmpty()) return std::nullopt;
    // Stops at the oldest line, which further calls give again.
    position_ = std::max(0, position_ - 1);
    return lines_[position_];
}

std::optional<QString> History::down() {
    // Past the newest line there is nothing to give until up() has been used. On the newest line
    // itself the step is held back and the same line is returned.
    if (lines_.isEmpty() || position_ >= lines_.size()) return std::nullopt;
    position_ = std::min(int(lines_.size()) - 1, position_ + 1);
    return lines_[position_];
}

// ---- The line

std::optional<std::pair<QString, QString>> openCommand(const QString& line) {
    // After "open" there must be a blank or the end, so "opening" is left to SQL. The last group
    // is lazy and so leaves off trailing blanks: "open racu 12 5  " gives "racu" and "12 5". A
    // bare "open" matches with both parts empty, and Console::open answers with the usage.
    static const QRegularExpression open(QStringLiteral(R"(^\s*open(?:\s+(\S+)(?:\s+(.*?))?)?\s*$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    auto m = open.match(line);
    if (!m.hasMatch()) return std::nullopt;
    return std::pair{m.captured(1), m.captured(2)};
}

Console::Console(Station& station, Windows windows)
    : station_(station)
    , windows_(std::move(windows)) {}

// Looks at the start of the line only, in any case, so "quit now" is ignored too.
bool ignored(const QString& line) {
    QString upper = line.toUpper();
    return upper.startsWith(QLatin1String("QUIT")) || upper.startsWith(QLatin1String("EXIT"));
}

Output Console::enter(const QString& line) {
    if (ignored(line)) return {Output::Ignored, {}};
    Output out;
    if (line.trimmed().isEmpty())
        out = {Output::Shown, {}};
    else if (auto command = openCommand(line))
        out = open(command->first, command->second);
    else
        out = sql(line);
    // Added whatever the outcome, so a refused or failed line can be called back and corrected.
    // Ignored lines have returned before this.
    history_.add(line);
    return out;
}

Output Console::open(const QString& name, const QString& argument) {
    if (name.isEmpty()) return {Output::Failed, QStringLiteral("Uporaba: open IME [ARGUMENT]")};
    QString key = name.toLower();
    // Without a find function every name counts as unknown, and windows_.open is never reached.
    std::optional<WindowEntry> entry = windows_.find ? windows_.find(key) : std::nullopt;
    if (!entry) return {Output::Failed, QStringLiteral("Okna %1 ni.").arg(key)};
    int need = requiredLevel(*entry), level = station_.user().level;
    if (level < need)
        return {Output::Refused,
                QStringLiteral("Okno %1 potrebuje stopnjo %2 (tvoja je %3).").arg(key).arg(need).arg(level)};
    try {
        windows_.open(key, argument);
    } catch (const Error& e) {
        return {Output::Failed, e.message()};
    }
    return {Output::Shown, QStringLiteral("Odprto okno %1.").arg(key)};
}

// ---- SQL

namespace {

// Slovenian number forms go by the last two digits: 1 and 101 take "vrstica", 102 "vrstici", 103
// and 104 "vrstice", while 0, 5 and 111 take "vrstic".
QString rowsWord(qint64 n) {
    qint64 r = n % 100;
    if (r == 1) return QStringLiteral("vrstica");
    if (r == 2) return QStringLiteral("vrstici");
    if (r == 3 || r == 4) return QStringLiteral("vrstice");
    return QStringLiteral("vrstic");
}

// Frees the statement on each way out of the loop body; sqlite3_finalize does nothing with null.
struct Prepared {
    sqlite3_stmt* p = nullptr;
    ~Prepared() { sqlite3_finalize(p); }
};

// Without a schema the first one that has the table wins, with temp ahead of the rest as in
// SQLite's own name search. A table without columns counts as not found.
TableLookup lookupOn(store::Connection& c) {
    return [&c](const QString& schema, const QString& table) -> std::optional<TableInfo> {
        QStringList schemas =
            schema.isEmpty() ? QStringList{QStringLiteral("temp")} + c.schemas() : QStringList{schema};
        for (const QString& s : schemas) {
            store::Statement st = c.prepare("SELECT name, type FROM pragma_table_xinfo(?1, ?2)");
            st.bind(1, table).bind(2, s);
            TableInfo info{table.toLower(), {}};
            while (st.step()) {
                store::Column col = store::columnOfSqlType(st.text(0), st.text(1));
                // Other kinds of column, and foreign ones, report 0 decimals.
                bool scaled = !col.foreign && col.kind == Kind::Numeric;
                info.columns.push_back({col.name, col.width, scaled ? col.decimals : 0});
            }
            if (!info.columns.empty()) return info;
        }
        return std::nullopt;
    };
}

struct Cell {
    QString text;
    bool number = false;
};

Cell cellOf(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
        return {QStringLiteral("NULL")};
    case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(st, i);
        // SQLite knows a declared type only for a result taken straight from a column; for an
        // expression it is null. With a scale of 2 a stored 12345 stands for 123.45.
        if (auto d = scaleOf(QString::fromUtf8(sqlite3_column_decltype(st, i))))
            return {QString::fromStdString(Decimal::fromStored(v, *d).toString(*d)), true};
        return {QString::number(v), true};
    }
    case SQLITE_FLOAT:
        return {QString::number(sqlite3_column_double(st, i), 'g', 15), true};
    case SQLITE_BLOB: {
        QByteArray b(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
        return {QStringLiteral("x'%1'").arg(QString::fromLatin1(b.left(16).toHex()))};
    }
    default:
        return {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                  sqlite3_column_bytes(st, i))};
    }
}

// Columns aligned as a clerk reads a list: numbers to the right, each at most 40 characters.
QString table(const QStringList& names, const std::vector<std::vector<Cell>>& rows) {
    constexpr int widest = 40;
    std::vector<int> widths;
    for (const QString& n : names)
        widths.push_back(std::min(widest, store::characterCount(n)));
    // Each row must have as many cells as there are names, since widths is indexed by cell.
    for (const auto& row : rows)
        for (size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], std::min(widest, store::characterCount(row[i].text)));
    auto fit = [](QString s, int w, bool right) {
        // Cuts to one less than the width to leave room for the ellipsis.
        if (store::characterCount(s) > w) s = s.left(w - 1) + QChar(0x2026);
        return right ? s.rightJustified(w) : s.leftJustified(w);
    };
    QStringList lines;
    QStringList head, rule;
    for (size_t i = 0; i < widths.size(); ++i) {
        // The first row decides the heading's side, so a NULL there, or no rows, sets it to the
        // left.
        bool right = !rows.empty() && rows.front()[i].number;
        head << fit(names[int(i)], widths[i], right);
        rule << QString(widths[i], QLatin1Char('-'));
    }
    lines << head.join(QLatin1Char(' ')).trimmed() << rule.join(QLatin1Char(' '));
    for (const auto& row : rows) {
        QStringList cells;
        for (size_t i = 0; i < row.size(); ++i)
            cells << fit(row[i].text, widths[i], row[i].number);
        lines << cells.join(QLatin1Char(' ')).trimmed();
    }
    return lines.join(QLatin1Char('\n'));
}

// The line's clock and its way out: SQLite asks it every few thousand steps of a statement.
class Watch {
public:
    // The clock starts here and is not reset by watched(), so all statements of a line share one
    // time limit.
    Watch(sqlite3* db, const Console::Waiting& waiting)
        : db_(db)
        , waiting_(waiting)
        , start_(std::chrono::steady_clock::now()) {}

    // Runs `step` with the watch on; after it, stopped() tells whether the watch ended it.
    template <class F> int watched(F step) {
        sqlite3_progress_handler(db_, 1000, &Watch::tick, this);
        int rc = step();
        // Taken off again because SQLite would otherwise go on calling tick with a Watch that has
        // been destroyed.
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
        return rc;
    }
    bool stopped() const { return byUser_ || overTime_; }
    QString why(bool wrote) const {
        QString s = byUser_
                        ? QStringLiteral("Ukaz je prekinjen.")
                        : QStringLiteral("Ukaz je ustavljen po %1 s, da druge postaje ne čakajo nanj.")
                              .arg(QLocale(QLocale::Slovenian).toString(store::longestHold.count() / 1000.0));
        return wrote ? s + QStringLiteral(" Nič ni zapisano.") : s;
    }

private:
    static int tick(void* self) {
        auto& w = *static_cast<Watch*>(self);
        auto ran = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                         w.start_);
        w.overTime_ = ran > store::longestHold;
        // Time over is settled first; otherwise the caller is asked at most once in 20 ms, and a
        // false answer ends the statement.
        if (!w.overTime_ && w.waiting_ && ran - w.asked_ >= std::chrono::milliseconds(20)) {
            w.asked_ = ran;
            w.byUser_ = !w.waiting_(ran);
        }
        // A value other than 0 makes SQLite break off the step with an error code, which sql()
        // tells from a real failure by stopped().
        return w.stopped() ? 1 : 0;
    }

    sqlite3* db_;
    const Console::Waiting& waiting_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::milliseconds asked_{0};
    bool byUser_ = false, overTime_ = false;
};

// The first significant token decides. "with" counts because it may lead an insert or update; the
// caller has already made sure that the statement writes.
bool changesRows(const std::vector<Token>& statement) {
    for (const Token& t : statement)
        if (t.significant()) {
            for (const char* verb : {"insert", "replace", "update", "delete", "with"})
                if (t.is(verb)) return true;
            return false;
        }
    return false;
}

} // namespace

Output Console::sql(const QString& line) {
    store::Connection& c = station_.connection();
    sqlite3* db = c.handle();
    const int level = station_.user().level;
    QStringList shown;
    // Every line is one whole: what it writes is committed together, or not at all.
    std::optional<store::WriteScope> scope;
    std::optional<store::ColumnRules> rules; // what the line writes obeys its columns
    Watch watch(db, waiting_);
    registerTrueValues(db);
    try {
        for (const auto& statement : statements(tokenize(line))) {
            QByteArray sql = withTrueValues(statement, lookupOn(c)).toUtf8();
            Prepared st;
            {
                Gate gate(db, level);
                int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st.p, nullptr);
                // Tested before rc, because a refusal has a text of its own that SQLite's general
                // message would hide.
                if (!gate.refusal().isEmpty()) return {Output::Refused, gate.refusal()};
                if (rc != SQLITE_OK) return {Output::Failed, QString::fromUtf8(sqlite3_errmsg(db))};
            }
            // A piece with nothing but blanks or comments compiles to no statement.
            if (!st.p) continue;
            bool writes = !sqlite3_stmt_readonly(st.p);
            if (writes && level < writeLevel)
                return {Output::Refused,
                        QStringLiteral(
                            "Pisati v bazo sme iz ukazne vrstice le uporabnik s stopnjo %1 (tvoja je %2).")
                            .arg(writeLevel)
                            .arg(level)};
            if (writes && !scope) scope.emplace(c);
            if (writes && !rules) rules.emplace(c);
            // Repeated for each writing statement, since an earlier one on the line may have
            // changed the tables.
            if (writes) rules->refresh();
            int columns = sqlite3_column_count(st.p);
            std::vector<std::vector<Cell>> rows;
            qint64 count = 0;
            const sqlite3_int64 changedBefore = sqlite3_total_changes64(db);
            {
                // The gate stands again while stepping, because SQLite may compile the statement
                // anew if the schema has changed.
                Gate gate(db, level);
                int rc = watch.watched([&] {
                    int r;
                    while ((r = sqlite3_step(st.p)) == SQLITE_ROW) {
                        // Rows beyond the limit are counted but not kept, so the total shown below
                        // is the true one.
                        if (++count > shownRows) continue;
                        std::vector<Cell> row;
                        for (int i = 0; i < columns; ++i)
                            row.push_back(cellOf(st.p, i));
                        rows.push_back(std::move(row));
                    }
                    return r;
                });
                if (!gate.refusal().isEmpty()) return {Output::Refused, gate.refusal()};
                // The column rule's own message comes before SQLite's error, as the gate's does.
                if (rules && rules->refusal()) return {Output::Failed, rules->refusal()->message()};
                if (watch.stopped()) {
                    shown << watch.why(scope.has_value());
                    return {Output::Stopped, shown.join(QLatin1Char('\n'))};
                }
                if (rc != SQLITE_DONE) return {Output::Failed, QString::fromUtf8(sqlite3_errmsg(db))};
            }
            if (columns > 0) {
                QStringList names;
                for (int i = 0; i < columns; ++i)
                    names << QString::fromUtf8(sqlite3_column_name(st.p, i));
                QString text = table(names, rows);
                if (count > shownRows)
                    text += QStringLiteral("\n… prikazanih prvih %1 od %2 vrstic").arg(shownRows).arg(count);
                shown << text << QStringLiteral("(%1 %2)").arg(count).arg(rowsWord(count));
            } else if (writes && changesRows(statement)) {
                shown << QStringLiteral("Spremenjenih vrstic: %1")
                             .arg(sqlite3_total_changes64(db) - changedBefore);
            } else {
                shown << QStringLiteral("Izvedeno.");
            }
        }
        // Reached only when no statement was refused, stopped or failed; an Error thrown here is
        // still caught below.
        if (scope) scope->commit();
    } catch (const Error& e) {
        return {Output::Failed, e.message()};
    }
    return {Output::Shown, shown.join(QLatin1Char('\n'))};
}

} // namespace zop::books::console
