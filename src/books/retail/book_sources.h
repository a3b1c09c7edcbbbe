#pragma once
// What the retail books read, walked once each in the order the books need: the journal in the
// order its rows were written, cut into runs of one date, and document lines by document number.
// Amounts are read as stored; the books add them up exactly.
#include "books/retail/book_progress.h"
#include "core/decimal.h"

#include <QDate>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace zop::store {
class Connection;
class Statement;
} // namespace zop::store

namespace zop::books::retail {

// The codes of the articles kept in stock; a code the article list lacks is not among them.
class Stocked {
public:
    explicit Stocked(store::Connection& c);
    bool operator()(std::string_view code) const { return codes_.find(code) != codes_.end(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_set<std::string, Hash, std::equal_to<>> codes_;
};

// Journal lines written one after another with one date. A run opens with its first line and ends
// at the first line of another date, whatever its article.
struct JournalRun {
    QDate date;
    Decimal goods, services; // Σ znesek of the lines of stocked articles, of the others
    bool anyGoods = false, anyServices = false;
    bool anyDiscount = false; // some line of any article with a discount
    // Σ znesek × (1 / (1 − rabat / 100) − 1) over the stocked lines with a discount. A line of
    // 100 % has znesek 0 and its discount cannot be told from it: it adds nothing.
    Decimal discounts;
};
std::vector<JournalRun> journalRuns(store::Connection& c, const Stocked& stocked,
                                    const BookProgress& progress = {});

// The rows of `sql`, whose first two columns are the document number and its date, ordered by
// document: `line` sees every row, `close` each document after its last line. `progress` hears the
// position among the rows of `lines`, the line table that `sql` reads.
struct DocumentWalk {
    std::function<void(const store::Statement& st, std::string_view code)> line; // code: column 2
    std::function<void(std::int64_t number, const QDate& date)> close;
    const char* lines = nullptr;
};
void walkDocuments(store::Connection& c, std::string_view sql, const DocumentWalk& walk,
                   const BookProgress& progress = {});

// A numeric column of a row as stored, after the statement's declared type.
Decimal numberAt(const store::Statement& st, int column);

} // namespace zop::books::retail
