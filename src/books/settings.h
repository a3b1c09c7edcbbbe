#pragma once
// The settings record: the one row of PODA.DBF that every station and the suite's other programs
// share. Its windows write it at once, one column at a time, so that two stations editing it each
// keep their own changes and the last write of a column wins.
#include "store/row.h"

#include <memory>
#include <optional>

namespace zop::store {
class DbfTable;
class Installation;
} // namespace zop::store

namespace zop::books {

class SettingsRecord {
public:
    // Opens the table shared, for as long as this lives, and reads its first row.
    explicit SettingsRecord(const QString& file);
    ~SettingsRecord();
    SettingsRecord(const SettingsRecord&) = delete;
    SettingsRecord& operator=(const SettingsRecord&) = delete;

    const QString& file() const { return file_; }
    store::LayoutPtr layout() const;
    int indexOf(const QString& column) const;           // -1 when this table lacks it (an older one)
    bool available() const { return row_.has_value(); } // false for a table without a row
    store::Value value(int column) const;

    // Writes one column now, over the row as it is stored at this moment: another station's
    // change of another column stays. A value too wide is an Error naming the column.
    void write(int column, store::Value v);
    void reload(); // what the other stations wrote meanwhile

private:
    QString file_;
    std::unique_ptr<store::DbfTable> table_;
    std::optional<store::Row> row_;
};

// `nicle`: the decimals to which totals and handed-over amounts are rounded, 0 to 2; 2 when unset.
int totalDecimals(const QString& podaFile);

// The trade mode `nacin_pro`: 1 is retail (prices with VAT lead), anything else wholesale.
bool retailMode(const QString& podaFile);

// A folder or file as typed or chosen, in the form it is stored in: relative when inside the
// installation, a trailing separator kept (a folder dialog's choice ends with one), empty as
// empty. Too long for its column, it is an Error naming the column: refused, never cut.
QString storedPath(const store::Installation& installation, const QString& path, int width,
                   const QString& column);
// The folder a dialog starts from: the stored path made real, or the installation's folder.
QString realPath(const store::Installation& installation, const QString& stored);

} // namespace zop::books
