#pragma once
// A work file made anew on every run, written whole from its rows' bytes: the rows go to a file
// aside, and commit() renames it over the old table, so no reader meets it half written and a run
// that fails leaves the old file as it was. For tables of many rows with no memo columns. It is not
// forced to the disk: the next run makes it again, and forcing a year's movements out would hold up
// every commit of the stations meanwhile.
#include "dbf/field.h"

#include <memory>

namespace zop::dbf {

class NewTable {
public:
    NewTable(const QString& path, const QList<FieldSpec>& fields, CodePage cp = CodePage::Cp1250);
    ~NewTable(); // without commit(): the file aside is removed
    NewTable(const NewTable&) = delete;
    NewTable& operator=(const NewTable&) = delete;

    const QList<Field>& fields() const; // laid out: each with its offset in a row
    int indexOf(QStringView name) const;
    int recordLength() const; // the deletion mark included
    CodePage codePage() const;
    const QString& path() const;

    // `rows` whole rows of recordLength() bytes each, the deletion mark first.
    void add(const char* rows, std::size_t count = 1);
    std::uint32_t commit(); // the number of rows written

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A number already at the field's decimals (`scaled` = value × 10^decimals), right-aligned as
// encodeField writes it; an Error naming the column when it is too wide.
void encodeScaled(const Field& f, __int128 scaled, char* out, const QString& path);

} // namespace zop::dbf
