/*
 * Reads and writes the first row of the settings table, and converts paths between their typed,
 * stored and real forms. SettingsRecord holds a copy of the row, which value() reads and which is
 * refreshed only by reload() and write(). The two free readers open the table anew for each call.
 */
#include "books/settings.h"

#include <algorithm>

#include "books/schema/tables.h"
#include "core/error.h"
#include "store/dbf_table.h"
#include "store/installation.h"

namespace zop::books {

SettingsRecord::SettingsRecord(const QString& file)
    : file_(file)
    , table_(std::make_unique<store::DbfTable>(file, &tables::poda)) {
    reload();
}

SettingsRecord::~SettingsRecord() = default;

store::LayoutPtr SettingsRecord::layout() const {
    return table_->layout();
}

int SettingsRecord::indexOf(const QString& column) const {
    return table_->layout()->indexOf(column);
}

store::Value SettingsRecord::value(int column) const {
    // The column is tested first, because a missing one has no kind to look up; it reads as an
    // empty Char.
    if (!row_ || column < 0)
        return store::emptyValue(column < 0 ? Kind::Char : layout()->column(column).kind);
    return row_->value(column);
}

void SettingsRecord::reload() {
    store::Select first;
    first.limit = 1;
    std::vector<store::Row> rows = table_->select(first);
    if (rows.empty())
        row_.reset();
    else
        row_ = std::move(rows.front());
}

void SettingsRecord::write(int column, store::Value v) {
    // Reading again first makes changed() compare with what is stored now. A missing row or
    // column, or an equal value, ends the call without writing.
    reload();
    if (!row_ || column < 0) return;
    row_->setValue(column, std::move(v));
    if (!row_->changed(column)) return;
    // Plain: only this column, whatever another station wrote into it meanwhile.
    if (!table_->update(*row_, store::Update::Plain))
        throw Error(ErrorCode::File, QStringLiteral("Zapisa nastavitev ni več"), QStringLiteral("write"),
                    QStringLiteral("poda"));
}

QString storedPath(const store::Installation& installation, const QString& path, int width,
                   const QString& column) {
    QString typed = path.trimmed();
    if (typed.isEmpty()) return {};
    bool folder = typed.endsWith(QLatin1Char('/')) || typed.endsWith(QLatin1Char('\\'));
    QString real = installation.resolve(typed);
    if (!folder) return installation.toStored(real, width, column);
    // One character is held back for the separator: a column of width 30 leaves 29 for the path. A
    // typed backslash at the end is stored as a slash.
    return installation.toStored(real, width - 1, column) + QLatin1Char('/');
}

QString realPath(const store::Installation& installation, const QString& stored) {
    try {
        if (!stored.trimmed().isEmpty()) return installation.resolve(stored);
    } catch (const Error&) {
        // a drive this station lacks: start from the installation
    }
    return installation.folder();
}

bool retailMode(const QString& podaFile) {
    SettingsRecord poda(podaFile);
    const store::Value v = poda.value(poda.indexOf(QStringLiteral("nacin_pro")));
    // A missing column gives a Char value, which is no Decimal, so the mode is then wholesale.
    const auto* mode = std::get_if<Decimal>(&v);
    return mode && *mode == Decimal(1);
}

int totalDecimals(const QString& podaFile) {
    SettingsRecord poda(podaFile);
    const store::Value v = poda.value(poda.indexOf(QStringLiteral("nicle")));
    const auto* d = std::get_if<Decimal>(&v);
    // A stored 5 counts as 2 and a stored -1 as 0.
    return d ? int(std::clamp<std::int64_t>(d->toInt64(), 0, 2)) : 2;
}

} // namespace zop::books
