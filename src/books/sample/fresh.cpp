/*
 * Creates the four databases of a new installation, its free tables and a zero counter per
 * document type. Each declared table goes into the database whose Home its definition carries, so
 * one helper builds all four files. The counters come last because the stev table they fill must
 * exist by then.
 */
#include "books/sample/fresh.h"

#include "books/schema/tables.h"
#include "core/error.h"
#include "store/dbf_table.h"
#include "store/ddl.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"

#include <QDir>
#include <QFileInfo>

namespace zop::books::sample {

namespace {

// SQLite creates a missing file but not a missing folder, hence the mkpath first.
void makeDatabase(const QString& file, Home home) {
    QDir().mkpath(QFileInfo(file).path());
    store::Connection c(file, store::Connection::Open::Create);
    store::Transaction tx(c);
    for (const TableDef* def : tables::all())
        if (def->home == home) store::createTable(c, QStringLiteral("main"), *def);
    tx.commit();
}

} // namespace

void makeBareInstallation(const store::Installation& inst, const QString& dataFolder) {
    // The check comes before the first write and looks at the data folder's database alone, so a
    // second data folder does not trip over the first one's database.
    if (QFileInfo::exists(inst.zop(dataFolder)))
        throw Error(ErrorCode::File, QStringLiteral("Namestitev v %1 že obstaja").arg(inst.folder()));
    makeDatabase(inst.sifranti(), Home::Sifranti);
    makeDatabase(inst.zop(dataFolder), Home::Zop);
    makeDatabase(inst.jt(), Home::Jt);
    makeDatabase(inst.ulb(), Home::Ulb);
    QDir().mkpath(inst.devices());
    for (const TableDef* def : {&tables::poda, &tables::nalepke, &tables::obresti})
        store::createFreeTable(inst.freeTable(*def, dataFolder), *def);
    store::Connection c(inst.zop(dataFolder));
    store::Transaction tx(c);
    store::Statement add = c.prepare("INSERT INTO stev (sif_tip, sif_dok) VALUES (?1, 0)");
    for (const char* type : {"PREV", "NARO", "KONS", "NALO", "SERV", "DOBA", "RACU", "PRED", "DOBR", "ZAKL",
                             "REVE", "INVE", "MALO", "PREJ"})
        add.bind(1, type).run();
    tx.commit();
}

} // namespace zop::books::sample
