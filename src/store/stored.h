#pragma once
// How values stand in a SQLite file, so that any outside reader sees true values:
//   CHAR(n) without trailing blanks, TEXT for a memo, DATE as YYYY-MM-DD or '', BOOLEAN 0 or 1,
//   SCALED_INT(w,d) the value times 10^d in an INTEGER. No nulls: every column has a default.
#include "store/row.h"

#include <QByteArray>
#include <optional>

namespace zop::store {

class Statement;

QString sqlType(const Column& c);
// The column a declared type stands for; a type this program does not write is `foreign`.
Column columnOfSqlType(const QString& name, const QString& declaredType);
// The DEFAULT clause's value: a literal, or for `today` the day the row is added.
QString sqlDefault(const Column& c);
bool hasConstantDefault(const Column& c);
// `"name" TYPE NOT NULL DEFAULT ...`
QString columnDefinition(const Column& c);
Column columnOf(const ColumnDef& def);

void bindValue(Statement& st, int parameter, const Column& c, const Value& v);
// Reads a stored value; a value that cannot be read is an Error naming table and column.
Value readValue(const Statement& st, int column, const Column& c, const QString& table);

// Names sort in the Slovenian alphabet, without case: Č after C, Š after S, Ž after Z (Ć, Đ too).
// A built-in expression, since the files stay plain SQLite: an index on it serves ORDER BY.
bool sortsAsName(const QString& column);
QString nameKeyExpression(const QString& operand);
QByteArray nameKey(const QString& text); // the same key, computed here
// An ORDER BY term for a column, and the same term over a parameter for "rows after this key".
QString orderTerm(const Column& c);
QString orderTermOfParameter(const Column& c, const QString& parameter);

} // namespace zop::store
