/*
 * Runs the program database's upgrade as a fixed sequence of steps over one Run, which carries the
 * connection and the collected failures. Columns, new tables, indexes and views are separate
 * steps, so a failed one is recorded and the next still runs on whatever state it left. The order
 * matters where a later step uses what an earlier one makes, such as the movement table attached
 * before the views that read it. Table changes go through withTable, which locks one table for one
 * step.
 */
#include "books/schema/upgrade_zop.h"

#include "books/schema/changes.h"
#include "books/schema/counters.h"
#include "books/schema/dbf_fields.h"
#include "books/schema/views.h"
#include "core/error.h"
#include "dbf/table.h"
#include "store/dbf_vtab.h"
#include "store/ddl.h"
#include "store/installation.h"
#include "tables.h"

#include <QFileInfo>

namespace zop::books::schema {

using namespace zop::store;

namespace {

const QString mainSchema = QStringLiteral("main");

// The steps in their order, each caught on its own.
struct Run {

    // A step that needs the table to itself.
    void withTable(const TableDef& def, const QString& what, const std::function<void()>& step) {
        // The table is checked before the lock, so a missing one is reported as missing. The lock
        // ends with the step, also when the step throws, and the next step on the same table takes
        // it anew.
        steps.run(qs(def.name) + QStringLiteral(": ") + what, [&] {
            requireTable(c, mainSchema, def);
            ExclusiveUse use(c, mainSchema, def);
            step();
        });
    }
    void columns(const TableDef& def) {
        withTable(def, QStringLiteral("stolpci"), [&] { addUpgradeColumns(c, mainSchema, def); });
    }
    // An absent table is passed over in silence here, while columns() would record it as a
    // failure.
    void columnsWhenPresent(const TableDef& def) {
        if (tableExists(c, mainSchema, qs(def.name))) columns(def);
    }
    // Each view is a step of its own, so one that cannot be made does not hold back the others in
    // the list.
    void views(std::initializer_list<std::string_view> names) {
        for (std::string_view v : names)
            steps.run(QStringLiteral("pogled ") + qs(v), [&] { makeProgramView(c, v); });
    }
    // No exclusive use is taken, because withTable would fail on a table that does not exist yet.
    void createWhenMissing(const TableDef& def) {
        steps.run(qs(def.name) + QStringLiteral(": nova tabela"), [&] {
            if (!tableExists(c, mainSchema, qs(def.name))) createTable(c, mainSchema, def);
        });
    }
    void indexesWhenPresent(const TableDef& def) {
        if (tableExists(c, mainSchema, qs(def.name)))
            withTable(def, QStringLiteral("indeksi"), [&] { createIndexes(c, mainSchema, def); });
    }
    // The default itself comes from the declaration of datum_dok. The table must have that column,
    // or setColumnDefault throws.
    void todayByDefault(const TableDef& def) {
        withTable(def, QStringLiteral("privzeti datum"),
                  [&] { setColumnDefault(c, mainSchema, def, declaredColumn(def, "datum_dok")); });
    }

    // The order of these members matters: Run is built as an aggregate, with the connection first
    // and empty steps second.
    Connection& c;
    Steps steps;
};

void journal(Run& run) {
    const TableDef& def = tables::malodnev;
    run.columns(def);
    run.withTable(def, QStringLiteral("širine"), [&] {
        // The four columns share one step, so an Error on one leaves those after it for the next
        // run.
        for (const char* col : {"vrsta1", "vrsta2", "vrsta3", "kolicina"})
            setColumnType(run.c, mainSchema, def, declaredColumn(def, col));
    });
    run.withTable(def, QStringLiteral("indeks"), [&] { rebuildIndex(run.c, mainSchema, def, "sif_dok"); });
    run.withTable(def, QStringLiteral("indeksi zaključka"), [&] { createIndexes(run.c, mainSchema, def); });
}

void interestTable(Steps& steps, const QString& path) {
    // An empty path or an absent file is a normal case and records no failure.
    if (path.isEmpty() || !QFileInfo::exists(path)) return; // no ledger beside this installation
    steps.run(QStringLiteral("obresti: stolpci"), [&] {
        dbf::OpenOptions exclusive;
        exclusive.access = dbf::Access::Exclusive;
        dbf::Table t = dbf::Table::open(path, exclusive);
        // The test is made for each column against the file itself, so a run that stopped partway
        // goes on with the columns still lacking.
        for (const ColumnDef& c : tables::obresti.columns)
            if (c.addedByUpgrade && t.indexOf(qs(c.name)) < 0) t.addColumn(fieldOf(c));
    });
}

// MALOTRDE reads the movement table through the connection; a work file made anew, so an empty one
// stands in until the stock engine first writes it.
void readMovements(Connection& c, const Installation& installation, const QString& dataFolder) {
    QString path = installation.freeTable(tables::temp, dataFolder);
    // An existing file is attached as it is; its movements are neither cleared nor checked against
    // the declared fields.
    if (!QFileInfo::exists(path)) {
        dbf::OpenOptions exclusive;
        exclusive.access = dbf::Access::Exclusive;
        dbf::Table::create(path, fieldsOf(tables::temp), dbf::Variant::FoxPro, CodePage::Cp1250, exclusive);
    }
    attachFreeTable(c, qs(tables::temp.name), path);
}

} // namespace

UpgradeResult upgradeZop(Connection& c, const Installation& installation, const QString& dataFolder) {
    Run run{c, {}};
    journal(run);
    run.columns(tables::prevpart);
    run.columns(tables::malopolo);
    run.columns(tables::prevarti);
    run.columns(tables::dobaproi);
    run.columns(tables::naroarti);
    run.columns(tables::dobaarti);
    run.columns(tables::dobapart);
    // The service tables may be absent at this point. The later creation step then makes them from
    // the full declaration, so they need no added columns.
    run.columnsWhenPresent(tables::servpart);
    run.columnsWhenPresent(tables::servarti);
    run.views({"DOBAIZAR", "DOBAIZDO", "DOBAIZPP", "PREDIZAR", "PREDIZDO", "PREDIZPP", "MALOIZAR", "MALOTEMP",
               "NALOIZDO", "kopija arti"});
    run.createWhenMissing(tables::revearti);
    run.createWhenMissing(tables::revepart);
    run.steps.run(QStringLiteral("pogled CENIKWEB"), [&] { makeWebView(c, "CENIKWEB"); });
    // Must come before the next list of views, since MALOTRDE in it reads temp through this
    // connection.
    run.steps.run(QStringLiteral("temp: tabela premikov"),
                  [&] { readMovements(c, installation, dataFolder); });
    run.views({"REVEIZAR", "REVEIZPP", "REVEIZDO", "MALOIZKA", "NAROIZAR", "CENIKWEB", "PREVIZAR", "PREVIZDO",
               "PREVIZPP", "MALOTRDE", "NAROIZDO"});
    // servarti and servpart appear again in the index list below, which skips absent tables, so
    // they have to be created first.
    for (const TableDef* def : {&tables::malokart, &tables::servarti, &tables::servpart, &tables::prejarti,
                                &tables::prejpart, &tables::preimenuj, &tables::obdobje})
        run.createWhenMissing(*def);
    // The code replacement finds an article's lines by its code (the journal's come with its step).
    for (const TableDef* def : {&tables::zacearti, &tables::invearti, &tables::prevarti, &tables::prevproi,
                                &tables::dobaproi, &tables::dobaarti, &tables::dobrarti, &tables::konsarti,
                                &tables::revearti, &tables::servarti, &tables::servpart})
        run.indexesWhenPresent(*def);
    // Every run adds the counter rows still missing, not only the one that made their table.
    run.steps.run(QStringLiteral("stev: števci"), [&] { addMissingCounters(c); });
    // The interest table is a free DBF file outside the connection, so it is opened by path and
    // locked through its own open options.
    interestTable(run.steps, installation.obresti());
    run.todayByDefault(tables::predpart);
    // racu gets its missing columns before its date default is compared, each under its own lock.
    run.columns(tables::racu);
    run.todayByDefault(tables::racu);
    run.columns(tables::konspart);
    run.views({"KONSIZDO", "PREJIZDO"});
    // Runs after the last view step, when each view in the lists above has been tried.
    run.steps.run(QStringLiteral("posodobitve kopirnih pogledov"), [&] { storeCopyViewUpdates(c); });
    return run.steps.result();
}

} // namespace zop::books::schema
