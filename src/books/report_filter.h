#pragma once
// The bounds of the report-filter dialogs as one condition: it tests a row in memory and renders to
// an SQL condition whose bounds travel as bound values. Column names come from our declarations only.
#include "store/row.h"

#include <QDate>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

namespace zop::books {

// One filled bound, compared with one column of a row, both ends included.
struct Bound {
    enum Side { From, To };
    QString caption;      // "Poslovni partner"
    store::Column column; // as declared: name, kind, width, decimals
    Side side = From;
    store::Value value;     // never empty but for a last date; text without trailing blanks
    int compared = 0;       // text: characters of the row's code compared, 0 the whole code
    bool ofArticle = false; // the column of the row's article in arti, reached by the row's sif_ar
};

// A text, number or date as a statement binds it (a date as it is stored, YYYY-MM-DD).
using SqlValue = std::variant<QString, std::int64_t>;

struct SqlCondition {
    QString where; // "1" when nothing limits
    std::vector<SqlValue> values;
};

class Filter {
public:
    void add(Bound b) { bounds_.push_back(std::move(b)); }
    void passNone() { none_ = true; } // whatever the bounds, no row passes
    // The same without the bounds on `column` (one the rows do not carry).
    Filter without(const QString& column) const;
    const std::vector<Bound>& bounds() const { return bounds_; }
    bool empty() const { return bounds_.empty() && !none_; }

    // The column of a row's article (its group), by the article's code; "" when there is none.
    using ArticleColumn = std::function<QString(const QString& sif_ar, const QString& column)>;
    // Whether a row passes; a filled bound on a column the row lacks is an Error naming it.
    bool passes(const store::Row& row, const ArticleColumn& article = {}) const;

    // The same condition in SQL, its values numbered from `first` (?1 ...). `place` qualifies a
    // column of the rows ("l.sif_ar"); the article's columns are read from sifranti.arti.
    using Place = std::function<QString(const QString& column)>;
    SqlCondition sql(const Place& place = {}, int first = 1) const;

    // One line per kind of bound that is filled, as it stands under a report's title:
    // "Poslovni partner: od 00010 do 00020".
    QStringList describe() const;

private:
    std::vector<Bound> bounds_;
    bool none_ = false;
};

// What the controls of the report-filter dialog hold. A bound switched off by its window is
// left out by `use`.
struct ArBounds {
    enum Kind { Partner, Article, CostCentre, User, Number, Date, Group };
    QString sif_pp1, sif_pp2, sif_ar1, sif_ar2, sif_sm1, sif_sm2, sif_up1, sif_up2;
    Decimal sif_dok1, sif_dok2;
    QDate datum1, datum2;
    QString sif_gr1, sif_gr2;
    bool use[7] = {true, true, true, true, true, true, true};
};
// Partner, article, cost centre, user, number, date, group, each lower then upper. Codes compare
// over their full width; the group bound, blank-stripped, over its own length and against the
// group of the row's article, so "A" reaches A, AB and A12.
Filter izfilter(const ArBounds& b);

// The article-and-group dialog: the group bound keeps its blanks and compares the row's own sif_gr.
struct ArtiBounds {
    QString sif_ar1, sif_ar2, sif_gr1, sif_gr2;
};
Filter izfilter(const ArtiBounds& b);

// "Datum dokumenta" from `datum1` to `datum2`, both included, an empty date counting below every
// date: an empty first date sets no lower end; an empty last date lets through only rows without a
// date, and those only when the first date is empty too.
Filter dateRange(const QDate& datum1, const QDate& datum2);

} // namespace zop::books
