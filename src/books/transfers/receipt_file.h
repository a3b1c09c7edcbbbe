#pragma once
// A goods receipt as a file for another installation: a DBF table with its memo, one row per line,
// the line's columns first and then the header's, repeated on every row. The header's znesek and
// davek are called znesek_s and davek_s there, since the lines carry a znesek of their own.
#include "dbf/field.h"
#include "store/row.h"

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

namespace zop::store {
class Connection;
}

namespace zop::books::transfers {

// The file's columns, each of the type and width of the column it comes from.
QList<dbf::FieldSpec> receiptFileFields();

// "PREV" and the first four digits of the number: 57 gives PREV57.DBF, 12345 PREV1234.DBF.
QString receiptFileName(std::int64_t receipt);
QString memoFileName(const QString& table); // PREV57.DBF: PREV57.FPT

// Every receipt in number order (price levellings and imported ones too).
std::vector<std::int64_t> receiptNumbers(store::Connection& c);

// What a file of that name in a folder holds now, so that the export knows whether it would
// replace another receipt.
struct FileHolds {
    enum Kind { Nothing, Empty, Receipt, Unreadable };
    Kind kind = Nothing;
    std::int64_t receipt = 0;
    QString path; // the file found, in whatever letter case it has there
};
FileHolds receiptFileIn(const QString& folder, std::int64_t receipt);

struct WrittenFile {
    QString table, memo;
};
// Writes the stored receipt into `folder`, replacing a file of its name: written aside and renamed,
// so that a failure leaves the old file. An Error when there is no such receipt.
WrittenFile writeReceiptFile(store::Connection& c, std::int64_t receipt, const QString& folder);

// An import file read whole and checked: its lines ready for prevarti (quantities and amounts
// negated) and the header for prevpart (the total negated, the VAT as it is), both without their
// number yet. Anything wrong with the file is an Error whose message names the file.
struct ReceiptFile {
    QString path;
    std::int64_t receipt = 0; // the exporting installation's number
    store::Row header;
    std::vector<store::Row> lines;
    QByteArray fingerprint; // of the table and its memo as read: the commit meets the same file
};
ReceiptFile readReceiptFile(store::Connection& c, const QString& path);
QByteArray fingerprintOf(const QString& table);

} // namespace zop::books::transfers
