#pragma once
// "Zamenjaj": everything recorded under one article code moves to another. Every line of the old
// code in the stock-moving documents and the service orders takes the new code, and so does the old
// article's own row, after the row that bore the new code, if any, is gone. Proformas, customer and
// supplier orders, bills of materials and the label queue keep the old code. It cannot be undone.
#include <QString>
#include <cstdint>
#include <memory>

namespace zop::store {
class Connection;
class TableLock;
} // namespace zop::store

namespace zop::books::transfers {

class CodeReplacement {
public:
    // Takes the article list for exclusive use for the replacement's life; an Error (InUse) naming
    // it when another window or station holds it.
    explicit CodeReplacement(store::Connection& c);
    ~CodeReplacement();
    CodeReplacement(const CodeReplacement&) = delete;
    CodeReplacement& operator=(const CodeReplacement&) = delete;

    // Why these two codes may not be replaced, said for the clerk; empty when they may. Codes are
    // taken as typed, trailing blanks aside: "a1" is not "A1".
    QString refusal(const QString& oldCode, const QString& newCode);

    struct Replaced {
        QString refused;        // why nothing changed; empty when the codes were replaced
        std::int64_t lines = 0; // document lines that took the new code
        explicit operator bool() const { return refused.isEmpty(); }
    };
    // One transaction over the article list and the year's documents. Nothing changes when the codes
    // are refused as the store stands at that moment, or when another station holds one of the
    // tables exclusively (the refusal names it); a failure of the store is an Error.
    Replaced replace(const QString& oldCode, const QString& newCode);

private:
    store::Connection& c_;
    std::unique_ptr<store::TableLock> articles_;
};

} // namespace zop::books::transfers
