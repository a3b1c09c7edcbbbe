/*
 * Rewrites a console statement, token by token, so that a column stored as a scaled integer is
 * read and written at its decimal value. Rewriter numbers the tokens by parenthesis depth,
 * collects the tables, marks names that are no column references, scales what is written, and last
 * divides the remaining references. Edits are collected per token and applied only when the text
 * is put together, so positions stay valid throughout. The changed text may call zop_scaled, so
 * registerTrueValues() must have run on the connection before it is prepared.
 */
#include "books/console/true_values.h"

#include "core/decimal.h"
#include "core/error.h"
#include "store/row.h"
#include "store/stored.h"

#include <cmath>
#include <map>
#include <set>
#include <sqlite3.h>

namespace zop::books::console {

const ColumnInfo* TableInfo::column(const QString& n) const {
    for (const ColumnInfo& c : columns)
        if (c.name == n) return &c;
    return nullptr;
}

std::optional<int> scaleOf(const QString& declaredType) {
    if (declaredType.isEmpty()) return std::nullopt;
    // Only the kind and decimals of the result are read, so the name is a filler. A numeric column
    // with 0 decimals gives nullopt too, since its stored value is already the true one.
    store::Column c = store::columnOfSqlType(QStringLiteral("x"), declaredType);
    if (c.foreign || c.kind != Kind::Numeric || c.decimals <= 0) return std::nullopt;
    return c.decimals;
}

namespace {

[[noreturn]] void refuse(const QString& message) {
    throw Error(ErrorCode::Value, message);
}

// Words after which a name is no alias of the table before it.
const std::set<QString>& clauseWords() {
    static const std::set<QString> words = {
        QStringLiteral("where"),     QStringLiteral("join"),    QStringLiteral("inner"),
        QStringLiteral("left"),      QStringLiteral("right"),   QStringLiteral("full"),
        QStringLiteral("cross"),     QStringLiteral("natural"), QStringLiteral("outer"),
        QStringLiteral("on"),        QStringLiteral("using"),   QStringLiteral("group"),
        QStringLiteral("order"),     QStringLiteral("limit"),   QStringLiteral("having"),
        QStringLiteral("window"),    QStringLiteral("union"),   QStringLiteral("except"),
        QStringLiteral("intersect"), QStringLiteral("set"),     QStringLiteral("values"),
        QStringLiteral("select"),    QStringLiteral("default"), QStringLiteral("returning"),
        QStringLiteral("indexed"),   QStringLiteral("not"),     QStringLiteral("from"),
        QStringLiteral("do"),        QStringLiteral("as")};
    return words;
}

// For 2 decimals this gives "100.0". The ".0" matters: SQLite divides two integers as integers, so
// a stored 1250 / 100 would come out as 12 instead of 12.5.
QString divisor(int decimals) {
    return QStringLiteral("1") + QString(decimals, QLatin1Char('0')) + QStringLiteral(".0");
}

// A table that names in the statement may refer to. Scopes are not nested: a table of a subquery
// counts for the whole statement.
struct Scope {
    TableInfo table;
    QString alias; // lower case; empty when none
};

// Two kinds of index are in use. depth_ and notColumn_ go by position k among the significant
// tokens, while before_, after_, replaced_ and replacement_ go by index in all_, which is sig_[k].
// Mixing them up would edit the wrong token.
class Rewriter {
public:
    Rewriter(const std::vector<Token>& tokens, const TableLookup& lookup)
        : all_(tokens)
        , lookup_(lookup) {
        for (size_t i = 0; i < all_.size(); ++i)
            if (all_[i].significant()) sig_.push_back(i);
        int depth = 0;
        for (size_t i : sig_) {
            // Both parentheses get the depth outside them: "f ( a )" is numbered 0 0 1 0.
            // expressionEnd() and markList() rely on this to find the closing one.
            if (all_[i].is(")")) --depth;
            depth_.push_back(depth);
            if (all_[i].is("(")) ++depth;
        }
        before_.resize(all_.size());
        after_.resize(all_.size());
        replaced_.assign(all_.size(), -1);
        notColumn_.assign(sig_.size(), false);
    }

    QString run() {
        verb_ = findVerb();
        if (verb_.isEmpty()) return joined(all_);
        // The order matters: findTargets() needs target_ from findTables(), and
        // rewriteReferences() must come last, once the names and numbers to leave alone have been
        // marked.
        findTables();
        findTargets();
        if (verb_ == QLatin1String("select")) exemptBareResults();
        rewriteReferences();
        return output();
    }

private:
    const Token& t(size_t k) const { return all_[sig_[k]]; }
    size_t n() const { return sig_.size(); }
    bool at(size_t k, const char* s) const { return k < n() && t(k).is(s); }

    QString findVerb() const {
        static const std::set<QString> verbs = {QStringLiteral("select"),  QStringLiteral("insert"),
                                                QStringLiteral("replace"), QStringLiteral("update"),
                                                QStringLiteral("delete"),  QStringLiteral("values")};
        if (n() == 0) return {};
        QString first = t(0).kind == Token::Word ? t(0).text.toLower() : QString();
        if (first != QLatin1String("with") && first != QLatin1String("explain") && !verbs.count(first))
            return {};
        for (size_t k = 0; k < n(); ++k)
            if (depth_[k] == 0 && t(k).kind == Token::Word && verbs.count(t(k).text.toLower()))
                return t(k).text.toLower() == QLatin1String("replace") ? QStringLiteral("insert")
                                                                       : t(k).text.toLower();
        return {};
    }

    // Reads "[schema.]table [[AS] alias]" at k; returns the position after it.
    size_t tableAt(size_t k, bool target) {
        if (k >= n() || !t(k).isName()) return k;
        QString schema, name = t(k).name();
        size_t nameAt = k;
        if (at(k + 1, ".") && k + 2 < n() && t(k + 2).isName()) {
            schema = name;
            name = t(k + 2).name();
            nameAt = k + 2;
            notColumn_[k] = true;
        }
        notColumn_[nameAt] = true;
        size_t next = nameAt + 1;
        if (!target && at(next, "(")) return next; // a table-valued function
        // After a table that is written, a plain word counts as its alias only with AS. After one
        // that is read it also counts without AS, unless it is a clause word, so "FROM arti WHERE"
        // gives no alias.
        QString alias;
        if (at(next, "as") && next + 1 < n() && t(next + 1).isName()) {
            alias = t(next + 1).name();
            notColumn_[next + 1] = true;
            next += 2;
        } else if (next < n() && t(next).isName() && !clauseWords().count(t(next).name()) &&
                   !(target && t(next).kind == Token::Word)) {
            alias = t(next).name();
            notColumn_[next] = true;
            next += 1;
        }
        if (auto info = lookup_(schema, name)) {
            scopes_.push_back({*info, alias});
            if (target) target_ = *info;
        }
        return next;
    }

    void findTables() {
        for (size_t k = 0; k < n(); ++k) {
            if (t(k).kind != Token::Word) continue;
            QString w = t(k).text.toLower();
            if (w == QLatin1String("from") || w == QLatin1String("join")) {
                size_t next = tableAt(k + 1, false);
                // A list of tables: "FROM a x, b y".
                int d = depth_[k];
                while (at(next, ",") && depth_[next] == d)
                    next = tableAt(next + 1, false);
            } else if (w == QLatin1String("update") && k == firstVerbAt()) {
                // Only the statement's own verb gets here. In an upsert's DO UPDATE no table
                // follows, and verb_ is "insert" there, so firstVerbAt() does not match it.
                size_t j = k + 1;
                if (at(j, "or")) j += 2;
                tableAt(j, true);
            } else if (w == QLatin1String("into")) {
                tableAt(k + 1, true);
            }
        }
        // In an upsert, excluded stands for the row that could not be inserted; it has the
        // target's columns and scales, so "excluded.cena" is divided like the target's own.
        if (target_) scopes_.push_back({*target_, QStringLiteral("excluded")});
        // An unqualified name is of the one scale every table in scope gives it.
        std::map<QString, std::set<int>> scales;
        for (const Scope& s : scopes_)
            for (const ColumnInfo& c : s.table.columns)
                scales[c.name].insert(c.decimals);
        // With cena at 2 decimals in one table and 0 in another the set is {0, 2} and the name is
        // ambiguous; {2} alone gives 2; {0} is recorded nowhere, as there is nothing to divide.
        for (auto& [name, set] : scales) {
            if (set.size() > 1 && *set.rbegin() > 0)
                ambiguous_.insert(name);
            else if (*set.begin() > 0)
                unqualified_[name] = *set.begin();
        }
    }

    size_t firstVerbAt() const {
        for (size_t k = 0; k < n(); ++k)
            if (depth_[k] == 0 && t(k).kind == Token::Word && t(k).text.toLower() == verb_) return k;
        return n();
    }

    // The end of an expression that starts at k: a ',' or a clause word at its depth, or the ')' around it.
    size_t expressionEnd(size_t k) const {
        static const std::set<QString> ends = {
            QStringLiteral("from"),   QStringLiteral("where"),     QStringLiteral("returning"),
            QStringLiteral("order"),  QStringLiteral("limit"),     QStringLiteral("group"),
            QStringLiteral("having"), QStringLiteral("window"),    QStringLiteral("union"),
            QStringLiteral("except"), QStringLiteral("intersect"), QStringLiteral("on")};
        int d = depth_[k];
        size_t j = k;
        for (; j < n(); ++j) {
            // In "round(a, 2), b" the first comma is one deeper and is skipped, and the second
            // ends the expression. A ')' around the expression has a smaller depth than its
            // content, which ends it too.
            if (depth_[j] < d) break;
            if (depth_[j] > d) continue;
            if (t(j).is(",")) break;
            if (j > k && t(j).kind == Token::Word && ends.count(t(j).text.toLower())) break;
        }
        return j;
    }

    void findTargets() {
        for (size_t k = 0; k < n(); ++k) {
            if (t(k).is("set") && target_) assignments(k + 1);
            if (t(k).is("using") && at(k + 1, "(")) markList(k + 1);
            if (t(k).is("conflict") && at(k + 1, "(")) markList(k + 1);
            // Covers both a result's alias and the type in CAST(x AS integer); dividing either
            // would break the statement.
            if (t(k).is("as") && k + 1 < n() && t(k + 1).isName()) notColumn_[k + 1] = true;
            if (t(k).is("collate") && k + 1 < n()) notColumn_[k + 1] = true;
        }
        if (verb_ == QLatin1String("insert") && target_) inserted();
    }

    // Marks the names of "( a, b )" at k as no references; returns the position after ')'.
    size_t markList(size_t k) {
        int d = depth_[k];
        size_t j = k + 1;
        for (; j < n() && !(t(j).is(")") && depth_[j] == d); ++j)
            if (t(j).isName()) notColumn_[j] = true;
        return j + 1;
    }

    void assignments(size_t k) {
        int d = k < n() ? depth_[k] : 0;
        while (k < n()) {
            if (t(k).is("(")) {
                // For "(a, b) = (SELECT ...)" the values are not paired with their columns here,
                // so a scaled column in the list is refused; without that it would receive the
                // unscaled value.
                size_t close = markList(k);
                for (size_t j = k + 1; j + 1 < close; ++j)
                    if (const ColumnInfo* c = target_->column(t(j).name()); c && c->decimals > 0)
                        refuse(QStringLiteral("Stolpcu %1 daj vrednost posebej, ne v oklepaju z drugimi")
                                   .arg(c->name));
                k = close;
            } else if (t(k).isName()) {
                // The name being assigned must stay bare, but names on the right side are still
                // divided later: "cena = cena * 2" with 2 decimals becomes "cena =
                // zop_scaled(((cena / 100.0) * 2), 2)".
                notColumn_[k] = true;
                const ColumnInfo* c = target_->column(t(k).name());
                ++k;
                if (!at(k, "=")) return;
                size_t end = expressionEnd(k + 1);
                if (c && c->decimals > 0) scaleBack(k + 1, end, *c);
                k = end;
            } else {
                return;
            }
            if (at(k, "=")) { // after a parenthesised list
                k = expressionEnd(k + 1);
            }
            if (!(at(k, ",") && depth_[k] == d)) return;
            ++k;
        }
    }

    void inserted() {
        size_t k = 0;
        while (k < n() && !(t(k).is("into") && depth_[k] == 0))
            ++k;
        // Past the table and its alias.
        size_t j = k + 1;
        if (at(j + 1, ".")) j += 2;
        ++j;
        if (at(j, "as")) j += 2;
        std::vector<const ColumnInfo*> columns;
        if (at(j, "(")) {
            size_t close = markList(j);
            // A name the table does not have is kept as a null pointer, so that the positions of
            // the later columns still match their values.
            for (size_t i = j + 1; i + 1 < close; ++i)
                if (t(i).isName()) columns.push_back(target_->column(t(i).name()));
            j = close;
        } else {
            for (const ColumnInfo& c : target_->columns)
                columns.push_back(&c);
        }
        if (at(j, "values")) {
            int d = depth_[j];
            // One turn for each row of "VALUES (...), (...)". Items lie one deeper than d, and
            // commas in a nested call deeper still, so those do not count as positions. After the
            // last item `end` is `close`, which ends the inner loop.
            for (size_t i = j + 1; i < n() && depth_[i] == d && t(i).is("(");) {
                size_t close = i + 1;
                while (close < n() && !(t(close).is(")") && depth_[close] == d))
                    ++close;
                size_t item = i + 1;
                for (size_t position = 0; item < close; ++position) {
                    size_t end = expressionEnd(item);
                    if (position < columns.size() && columns[position] && columns[position]->decimals > 0)
                        scaleBack(item, end, *columns[position]);
                    item = end + 1;
                }
                i = close + 1;
                if (at(i, ",") && depth_[i] == d) ++i;
            }
            return;
        }
        // INSERT ... SELECT: each select list at this depth, item by item.
        int d = j < n() ? depth_[j] : 0;
        // Going on past the first SELECT takes in the further parts of a UNION, each matched to
        // the columns from position 0. Subqueries lie deeper and are skipped.
        for (size_t s = j; s < n(); ++s) {
            if (!(t(s).is("select") && depth_[s] == d)) continue;
            size_t item = s + 1;
            if (at(item, "distinct") || at(item, "all")) ++item;
            for (size_t position = 0; item < n();) {
                size_t end = expressionEnd(item);
                // This is "*" or "a.*", but not a product, which has an operand after the star.
                // How many columns it stands for is not worked out here, so later positions could
                // not be matched to columns.
                bool star = t(end - 1).is("*") && (end - 1 == item || at(end - 2, "."));
                if (star) {
                    for (size_t p = position; p < columns.size(); ++p)
                        if (columns[p] && columns[p]->decimals > 0)
                            refuse(
                                QStringLiteral("Pri INSERT ... SELECT naštej stolpce namesto *: stolpec %1 "
                                               "ima decimalke")
                                    .arg(columns[p]->name));
                } else if (position < columns.size() && columns[position] &&
                           columns[position]->decimals > 0) {
                    scaleBack(item, end, *columns[position]);
                }
                ++position;
                if (!(at(end, ",") && depth_[end] == d)) break;
                item = end + 1;
            }
        }
    }

    // What is put into a scaled column: a number exactly, anything else through SQLite.
    void scaleBack(size_t from, size_t to, const ColumnInfo& c) {
        if (from >= to) return;
        QString literal;
        if (to - from == 1 && (t(from).kind == Token::Number || t(from).kind == Token::String))
            literal =
                t(from).kind == Token::String ? t(from).text.mid(1, t(from).text.size() - 2) : t(from).text;
        else if (to - from == 2 && (t(from).is("-") || t(from).is("+")) && t(from + 1).kind == Token::Number)
            literal = t(from).text + t(from + 1).text;
        if (!literal.isEmpty()) {
            auto d = Decimal::parse(literal.toStdString());
            // A text that is no number goes in as it is, and the column refuses it by name.
            if (!d && t(from).kind == Token::String) return;
            if (d) {
                // A layout of this one column is enough for fitted() to check the number. For 2
                // decimals 12.5 is then written as 1250, in place of the tokens from `from` to `to
                // - 1`.
                store::Column shape{c.name, Kind::Numeric, c.width, c.decimals};
                store::Layout layout(target_ ? target_->name : QString(), {shape});
                Decimal fitted = std::get<Decimal>(store::fitted(layout, 0, *d));
                replaced_[sig_[from]] = int(sig_[to - 1]);
                replacement_[sig_[from]] = QString::number(fitted.scaledTo(c.decimals));
                return;
            }
        }
        // Prepending before and appending after keeps this call outside the division that
        // rewriteReferences() may add at the same tokens: a lone "nabavna" ends as
        // "zop_scaled(((nabavna / 100.0)), 2)".
        before_[sig_[from]].prepend(QStringLiteral("zop_scaled(("));
        after_[sig_[to - 1]].append(QStringLiteral("), %1)").arg(c.decimals));
    }

    // Bare columns of the result's own select lists keep their stored value and declared type.
    void exemptBareResults() {
        for (size_t s = 0; s < n(); ++s) {
            // Only selects at depth 0 make the result. SQLite reports a declared type just for a
            // plain column, so a division here would lose the decimals the result is shown with.
            if (!(t(s).is("select") && depth_[s] == 0)) continue;
            size_t item = s + 1;
            if (at(item, "distinct") || at(item, "all")) ++item;
            while (item < n()) {
                size_t end = expressionEnd(item);
                size_t last = end;
                // Sets the alias aside, with or without AS, so that "a.cena AS c" is judged by
                // "a.cena".
                if (last >= item + 2 && t(last - 1).isName() && t(last - 2).is("as"))
                    last -= 2;
                else if (last >= item + 2 && t(last - 1).isName() && t(last - 2).isName())
                    last -= 1;
                bool bare = last > item && t(last - 1).isName();
                // Names and dots must alternate, which makes 1, 3 or 5 tokens for "cena", "a.cena"
                // and "main.a.cena"; only the last one, the column, is marked.
                for (size_t i = item; bare && i + 1 < last; ++i)
                    bare = (i - item) % 2 == 0 ? t(i).isName() : t(i).is(".");
                if (bare && (last - item) % 2 == 1) notColumn_[last - 1] = true;
                if (!at(end, ",")) break;
                item = end + 1;
            }
        }
    }

    const TableInfo* qualifier(const QString& q) const {
        // An alias wins over a table's own name: in "FROM a b, b c", b means table a. A table's
        // name is tried first without and then with an alias.
        for (const Scope& s : scopes_)
            if (s.alias == q) return &s.table;
        for (const Scope& s : scopes_)
            if (s.alias.isEmpty() && s.table.name == q) return &s.table;
        for (const Scope& s : scopes_)
            if (s.table.name == q) return &s.table;
        return nullptr;
    }

    void rewriteReferences() {
        for (size_t k = 0; k < n(); ++k) {
            if (!t(k).isName() || notColumn_[k] || at(k + 1, "(") || at(k + 1, ".")) continue;
            if (replaced_[sig_[k]] >= 0 || insideReplacement(sig_[k])) continue;
            QString name = t(k).name();
            int decimals = 0;
            size_t first = k;
            if (k >= 2 && t(k - 1).is(".") && t(k - 2).isName()) {
                const TableInfo* table = qualifier(t(k - 2).name());
                if (!table) continue;
                const ColumnInfo* c = table->column(name);
                if (!c) continue;
                decimals = c->decimals;
                // The parenthesis must open before the qualifier: "(a.cena / 100.0)", not "a.(cena
                // / 100.0)".
                first = k - 2;
                if (k >= 4 && t(k - 3).is(".") && t(k - 4).isName()) first = k - 4;
            } else {
                if (ambiguous_.count(name))
                    refuse(
                        QStringLiteral("Stolpec %1 ima v tabelah tega stavka različne decimalke: zapiši ga s "
                                       "tabelo (tabela.%1)")
                            .arg(name));
                auto it = unqualified_.find(name);
                if (it == unqualified_.end()) continue;
                decimals = it->second;
            }
            if (decimals <= 0) continue;
            before_[sig_[first]].append(QStringLiteral("("));
            after_[sig_[k]].prepend(QStringLiteral(" / %1)").arg(divisor(decimals)));
        }
    }

    bool insideReplacement(size_t index) const {
        for (size_t i = 0; i < index; ++i)
            if (replaced_[i] >= 0 && size_t(replaced_[i]) >= index) return true;
        return false;
    }

    QString output() const {
        QString out;
        for (size_t i = 0; i < all_.size(); ++i) {
            out += before_[i];
            if (replaced_[i] >= 0) {
                out += replacement_.at(i);
                i = size_t(replaced_[i]);
                out += after_[i];
                continue;
            }
            out += all_[i].text;
            out += after_[i];
        }
        return out;
    }

    const std::vector<Token>& all_;
    const TableLookup& lookup_;
    std::vector<size_t> sig_;
    std::vector<int> depth_;
    std::vector<bool> notColumn_;
    std::vector<QString> before_, after_;
    std::vector<int> replaced_; // the last token index a replacement covers
    std::map<size_t, QString> replacement_;
    QString verb_;
    std::vector<Scope> scopes_;
    // Set in findTables() and not changed afterwards; inserted() holds pointers into its columns.
    std::optional<TableInfo> target_;
    std::map<QString, int> unqualified_;
    std::set<QString> ambiguous_;
};

} // namespace

namespace {

// zop_scaled(x, d): x times 10^d as the stored integer. What cannot be one (a text that is no
// number, a number beyond 64 bits) comes back as it was, for the column to refuse by name.
void scaled(sqlite3_context* context, int, sqlite3_value** arguments) {
    sqlite3_value* x = arguments[0];
    const int d = sqlite3_value_int(arguments[1]);
    int type = sqlite3_value_type(x);
    if (type == SQLITE_TEXT) {
        QByteArray text(reinterpret_cast<const char*>(sqlite3_value_text(x)), sqlite3_value_bytes(x));
        if (auto v = Decimal::parse(text.toStdString())) {
            // An Error must not pass through SQLite's C frames, so it is caught here and the text
            // handed back.
            try {
                sqlite3_result_int64(context, v->scaledTo(d));
            } catch (const Error&) {
                sqlite3_result_value(context, x);
            }
            return;
        }
        type = sqlite3_value_numeric_type(x); // "1e3" is a number as SQLite reads one
    }
    if (type == SQLITE_INTEGER) {
        // 12 with d = 2 gives 1200. The wider type lets the product be compared with the 64-bit
        // range instead of overflowing before the check.
        __int128 y = sqlite3_value_int64(x);
        for (int i = 0; i < d && i < 19; ++i) // 64 bits times 10^19 still fit into 128
            y *= 10;
        if (y >= INT64_MIN && y <= INT64_MAX)
            sqlite3_result_int64(context, std::int64_t(y));
        else
            sqlite3_result_value(context, x);
        return;
    }
    if (type == SQLITE_FLOAT) {
        // Rounding is needed as 0.29 * 100 comes out slightly under 29 in floating point; cutting
        // it off would store 28. The limit of 9.2e18 lies just below the largest 64-bit integer,
        // so llround() cannot overflow.
        double y = sqlite3_value_double(x) * std::pow(10.0, d);
        if (std::isfinite(y) && std::fabs(y) < 9.2e18)
            sqlite3_result_int64(context, std::llround(y));
        else
            sqlite3_result_value(context, x);
        return;
    }
    // Reached by NULL, blobs and texts that are no number; a NULL therefore stays NULL.
    sqlite3_result_value(context, x);
}

} // namespace

void registerTrueValues(sqlite3* db) {
    // SQLite keeps functions per connection, so each one needs this call. The result depends on
    // the arguments alone, as SQLITE_DETERMINISTIC promises, so SQLite may compute a constant call
    // once.
    sqlite3_create_function_v2(db, "zop_scaled", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &scaled,
                               nullptr, nullptr, nullptr);
}

QString withTrueValues(const std::vector<Token>& statement, const TableLookup& lookup) {
    return Rewriter(statement, lookup).run();
}

} // namespace zop::books::console
