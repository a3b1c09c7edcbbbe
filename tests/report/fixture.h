#pragma once
// Rows for the report tests: a table's columns written as "name C 13", "cena N 19 2", "datum D",
// and rows as lists of values; the shipped layouts; a folder for files.
#include "core/decimal.h"
#include "report/layout.h"
#include "report/report.h"
#include "store/row.h"

#include <QTemporaryDir>
#include <initializer_list>
#include <memory>

namespace zop::report::test {

store::LayoutPtr table(const QString& name, std::initializer_list<const char*> columns);
store::Row row(const store::LayoutPtr& t, std::vector<store::Value> values);
inline Decimal dec(const char* text) {
    return Decimal::mustParse(text);
}

// The movement table of the stock engine, and `n` movements of articles in groups: each article
// takes one receipt of 100 and then issues.
store::LayoutPtr movements();
std::vector<store::Row> stockCards(int n);

// The lines of invoice 17 (with a memo on its header), of receipt 5 at the till, the label queue
// and two partners for envelopes.
std::vector<store::Row> invoiceLines();
std::vector<store::Row> receiptLines();
std::vector<store::Row> labelQueue(const QStringList& codes);
std::vector<store::Row> partners();

// The related rows of the tests: the settings (poda), an article (arti), a group (grup), the
// invoice (racu) and its buyer (part).
Related related();

// A layout from text, as the file `name` in `dir`.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& text);
Finder shippedOnly();
std::unique_ptr<Definition> shipped(const QString& name);

// Runs `pdftotext -layout` (or another reader) on a file and gives its output.
QString run(const QString& program, const QStringList& args);

} // namespace zop::report::test
