#pragma once
// A receipt file taken in as a new receipt under this installation's next number, bringing the
// article list up to date: missing articles are added and articles without stock take the file's
// prices; an article with stock and another retail price refuses the whole file. The live stock
// fields are not touched: the next stock rebuild takes the receipt in.
//
// What the import will do is worked out first and told to the user; then it is written in one
// short transaction that works it out again and writes nothing when another station changed the
// articles meanwhile, since no lock may wait while a person reads a message.
#include "books/transfers/receipt_file.h"

namespace zop::books::transfers {

struct ArticleChange {
    enum Kind { Add, Reprice };
    Kind kind = Add;
    QString code;
    QString name; // the line's name for an article added, the list's for one repriced
    size_t line = 0;
    bool operator==(const ArticleChange&) const = default;
};

struct ImportPlan {
    QString refusal; // an article with stock and another price: the message; nothing may be written
    std::vector<ArticleChange> changes;
    std::int64_t importedAs = 0; // a receipt that already holds this file's lines: it came in before
};

ImportPlan planImport(store::Connection& c, const ReceiptFile& file);

// "Prenesem prevzemnico št.          57"
QString importQuestion(const ReceiptFile& file);
// The message shown before the change, with its title.
struct Said {
    QString title, text;
};
Said said(const ArticleChange& change);

struct ImportOutcome {
    enum Status { Done, ArticlesChanged, FileChanged };
    Status status = Done;
    std::int64_t receipt = 0; // the new receipt's number
    QString notEmptied;       // written, but the file could not be emptied: why
};

// Writes the receipt as `shown` planned it, and then empties the file. Tables held for exclusive
// use elsewhere are an Error (InUse) naming them, before anything is written.
ImportOutcome importReceipt(store::Connection& c, const ReceiptFile& file, const ImportPlan& shown,
                            const QDate& today);

} // namespace zop::books::transfers
