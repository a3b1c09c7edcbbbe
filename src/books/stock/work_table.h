#pragma once
// A work file that a station makes afresh for one print or export (the count sheets, the labels for
// the outside label program): written whole in a file aside and renamed over the old one, so that a
// reader never meets it half written and two stations writing at once each leave a whole file.
#include "dbf/field.h"
#include "store/row.h"

#include <vector>

namespace zop::books::stock {

// A free table's field name is at most ten characters: a longer column's name is cut there.
QString fieldName(const QString& column);
QList<dbf::FieldSpec> fieldsOfColumns(QList<dbf::FieldSpec> fields);

// `rows` give the fields their values by column name; a field the rows lack stays empty.
void writeWorkTable(const QString& path, const QList<dbf::FieldSpec>& fields,
                    const std::vector<store::Row>& rows, dbf::Variant variant = dbf::Variant::FoxPro,
                    CodePage cp = CodePage::Cp1250);

} // namespace zop::books::stock
