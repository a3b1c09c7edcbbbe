#include "books/schema/upgrade_settings.h"

#include "books/schema/changes.h"
#include "books/schema/dbf_fields.h"
#include "core/error.h"
#include "dbf/table.h"
#include "tables.h"

#include <optional>

namespace zop::books::schema {

namespace {

dbf::FieldSpec specOf(const dbf::Field& f) {
    return {f.name, f.type, f.width, f.decimals};
}

// davcna_st holds a longer tax number than it once did; it is widened, never narrowed.
void widenTaxNumber(dbf::Table& t) {
    const ColumnDef& want = declaredColumn(tables::poda, "davcna_st");
    int i = t.indexOf(u"davcna_st");
    if (i < 0)
        throw Error(ErrorCode::Schema, QStringLiteral("Tabela %1 nima stolpca davcna_st").arg(t.path()), {},
                    QStringLiteral("poda"));
    if (t.fields()[i].width < want.width) t.resizeColumn(u"davcna_st", want.width);
}

// One rewrite of the file for all the missing columns, appended in declared order.
QStringList addMissing(dbf::Table& t) {
    QList<dbf::Column> columns;
    for (const dbf::Field& f : t.fields())
        columns.append({specOf(f), f.name});
    QStringList added;
    for (const ColumnDef& c : tables::poda.columns)
        if (c.addedByUpgrade && t.indexOf(qs(c.name)) < 0) {
            columns.append({fieldOf(c), {}});
            added << qs(c.name);
        }
    if (!added.isEmpty()) t.restructure(columns);
    return added;
}

// A table that gains the trade mode starts in retail mode, the declared default.
void startInRetailMode(dbf::Table& t) {
    const ColumnDef& mode = declaredColumn(tables::poda, "nacin_pro");
    Decimal value = Decimal::mustParse(mode.defaultValue);
    for (std::uint32_t n = 1; n <= t.recordCount(); ++n) {
        dbf::Record r = t.read(n);
        r.set(u"nacin_pro", value);
        t.write(r);
    }
}

} // namespace

UpgradeResult upgrade(const QString& podaFile) {
    Steps steps;
    std::optional<dbf::Table> table;
    steps.run(QStringLiteral("PODA: izključna raba"), [&] {
        dbf::OpenOptions exclusive;
        exclusive.access = dbf::Access::Exclusive;
        table.emplace(dbf::Table::open(podaFile, exclusive));
    });
    if (!table) return steps.result();
    steps.run(QStringLiteral("PODA: davcna_st"), [&] { widenTaxNumber(*table); });
    QStringList added;
    steps.run(QStringLiteral("PODA: novi stolpci"), [&] { added = addMissing(*table); });
    if (added.contains(QLatin1String("nacin_pro")))
        steps.run(QStringLiteral("PODA: nacin_pro"), [&] { startInRetailMode(*table); });
    return steps.result();
}

} // namespace zop::books::schema
