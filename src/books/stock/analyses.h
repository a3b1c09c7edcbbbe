#pragma once
// The top lists of "Analiza": the best customers, suppliers and articles by the amounts of their
// documents, and the articles that sold least of what came in. Each list keeps its first n rows
// and every further row tied with the n-th.
#include "core/decimal.h"

#include <QString>
#include <optional>
#include <vector>

namespace zop::store {
class Connection;
}

namespace zop::books::stock {

struct Ranked {
    QString code, name;
    Decimal value;               // the sum charted; for the worst articles unset
    Decimal received, issued;    // the worst articles: values at the rows' selling values
    std::optional<Decimal> rang; // issued / received; none when nothing of value came in
};

enum class Best { Customers, DeliveredArticles, Suppliers, ReceivedArticles, RetailArticles };

// Sums of the documents' or lines' amounts per partner or article, the highest first; documents
// whose partner or article is not in its list do not count.
std::vector<Ranked> best(store::Connection& c, Best what, int n);

// Per stocked article of a run's own table (removed when done): the received and the issued value
// and their ratio, the lowest first; an article that received no value ranks last.
std::vector<Ranked> worst(store::Connection& c, const QString& movements, int n);

} // namespace zop::books::stock
