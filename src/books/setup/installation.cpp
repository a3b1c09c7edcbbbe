/*
 * Creates an installation: its folders, databases, free tables, settings row and first user.
 * createInstallation builds in a temporary folder inside the target and moves the result into
 * place at the end, so a failure while building leaves no half-made installation in the target.
 * Within build() the order counts: Builder makes or imports the tables, upgradeAll() brings them
 * up to date, settle() writes paths and version, then come the administrator and the caller's
 * fill. createOldInstallation runs only the Builder, in the old form and directly in the given
 * folder.
 */
#include "books/setup/installation.h"

#include "books/schema/changes.h"
#include "books/schema/counters.h"
#include "books/schema/dbf_fields.h"
#include "books/schema/upgrade_common.h"
#include "books/schema/upgrade_settings.h"
#include "books/schema/upgrade_zop.h"
#include "books/setup/archiver.h"
#include "books/setup/forms.h"
#include "books/setup/starter.h"
#include "columns.h"
#include "core/error.h"
#include "core/password.h"
#include "dbf/table.h"
#include "store/installation.h"
#include "store/sqlite.h"
#include "store/sqlite_table.h"
#include "tables.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zop::books::setup {

using namespace zop::store;
using schema::qs;

namespace {

enum class Form { Current, Old };

// Builds the files of an installation in `root`.
struct Builder {
    QString root, year;
    Form form = Form::Current;
    // Borrowed, and null when nothing is imported. build() keeps the OldInstallation alive for as
    // long as the Builder uses it.
    const OldInstallation* old = nullptr;
    Report report;
    // Set when the users' table was made here and not imported; build() then adds the
    // administrator.
    bool freshUsers = false;

    QString dataFolder() const { return root + '/' + year; }

    void folders() const {
        for (const QString& d : {QStringLiteral("common"), year, QStringLiteral("jt"), QStringLiteral("ulb"),
                                 QStringLiteral("naprave")})
            if (!QDir(root).mkpath(d))
                throw Error(ErrorCode::File, QStringLiteral("Ne morem narediti mape %1").arg(root + '/' + d),
                            {}, {});
    }

    QString databaseOf(Home home) const {
        // Free shares the last path only to complete the switch: databases() asks for the other
        // four homes.
        switch (home) {
        case Home::Sifranti:
            return root + QStringLiteral("/common/sifranti.dbc");
        case Home::Jt:
            return root + QStringLiteral("/jt/jt.dbc");
        case Home::Ulb:
            return root + QStringLiteral("/ulb/ulb.dbc");
        case Home::Zop:
        case Home::Free:
            break;
        }
        return dataFolder() + QStringLiteral("/zop.dbc");
    }

    // The free tables an installation holds; the others are made where and when they are used.
    QString freeFileOf(const TableDef& def) const {
        QString file = qs(def.file);
        if (file.startsWith(QLatin1String("year/"))) {
            if (&def != &tables::temp) return {}; // the movement table, so that its view opens
            // mid(4) drops the word year but keeps the slash: for the year 2024, year/x.dbf
            // becomes x.dbf in the folder 2024 under the root.
            return dataFolder() + file.mid(4);
        }
        if (&def == &tables::poda || &def == &tables::nalepke || &def == &tables::obresti)
            return root + '/' + file;
        return {};
    }

    void databases() {
        for (Home home : {Home::Zop, Home::Sifranti, Home::Jt, Home::Ulb}) {
            Connection c(databaseOf(home), Connection::Open::Create);
            for (const TableDef* def : tables::all())
                if (def->home == home) table(c, *def);
        }
    }

    void table(Connection& c, const TableDef& def) {
        const QString main = QStringLiteral("main");
        // An imported table comes before every other case, even for one that an upgrade would
        // create. The return also skips the starter rows and freshUsers, so imported users get no
        // added administrator.
        if (old)
            if (const OldTable* t = old->find(def)) return importTable(c, main, *t, report);
        // The upgrade makes the tables later versions brought, as it does in an older installation.
        if (def.createdByUpgrade && (form == Form::Old || old)) return;
        if (form == Form::Old)
            createOld(c, main, def);
        else
            createCurrent(c, main, def);
        addStarterRows(c, def, form == Form::Old);
        if (&def == &tables::upor) freshUsers = true;
    }

    void freeTables() const {
        for (const TableDef* def : tables::all()) {
            if (def->home != Home::Free) continue;
            QString path = freeFileOf(*def);
            if (path.isEmpty()) continue;
            if (old)
                if (const OldTable* t = old->find(*def)) {
                    importFreeTable(*t, path, report);
                    continue;
                }
            QList<dbf::FieldSpec> fields;
            for (const ColumnDef& c : def->columns)
                if (form == Form::Current || !c.addedByUpgrade) fields << schema::fieldOf(c);
            if (fields.isEmpty()) continue; // the ledger's interest table, as older versions found it
            dbf::OpenOptions exclusive;
            exclusive.access = dbf::Access::Exclusive;
            dbf::Table t =
                dbf::Table::create(path, fields, dbf::Variant::FoxPro, CodePage::Cp1250, exclusive);
            if (def == &tables::poda) {
                // The settings table starts with one row. In the old form some declared columns
                // are not in the file, so a default is set only where indexOf finds its column. An
                // imported table does not come this far.
                dbf::Record r = t.blank();
                for (const ColumnDef& c : def->columns)
                    if (!c.defaultValue.empty() && t.indexOf(qs(c.name)) >= 0)
                        r.set(qs(c.name), Decimal::mustParse(c.defaultValue));
                r.set(u"nicle", Decimal(2));
                t.append(r);
            }
        }
    }

    void build() {
        folders();
        databases();
        freeTables();
    }
};

QString entryOf(const QString& dir, const QString& name) {
    // Compares names in any letter case, because on a case-sensitive file system poda.dbf and
    // PODA.DBF are different files. Hidden entries count too; the result is empty when there is
    // none.
    for (const QFileInfo& e : QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        if (e.fileName().compare(name, Qt::CaseInsensitive) == 0) return e.filePath();
    return {};
}

// The upgrades' failures. The key scan's findings are said as they are found, so they are left out
// of what is left to tell, but they count: `whole` is true only when every step succeeded.
struct Upgraded {
    std::vector<schema::Failure> untold;
    bool whole = false;
};

Upgraded upgradeAll(const Builder& b, const Report& report) {
    Installation inst(b.root);
    QStringList said;
    // Passes a message on at once and remembers it, so that the same message can be taken out of
    // the failures below.
    auto say = [&](const QString& message) {
        said << message;
        if (report) report(message);
    };
    std::vector<schema::Failure> failures = schema::upgrade(inst.poda()).failures;
    {
        // The block closes this connection before the function returns, and so before settle()
        // opens the settings table for itself alone.
        auto c = inst.connect(b.dataFolder());
        for (const auto& f : schema::upgradeCommon(*c, say).failures)
            failures.push_back(f);
        for (const auto& f : schema::upgradeZop(*c, inst, b.dataFolder()).failures)
            failures.push_back(f);
    }
    // Taken before the erase, since messages already said still count. Of three failures with two
    // said, one is left to tell; with all three said none is left, and whole is false in both
    // cases.
    const bool whole = failures.empty();
    std::erase_if(failures, [&](const schema::Failure& f) { return said.contains(f.message); });
    return {std::move(failures), whole};
}

QString describe(const std::vector<schema::Failure>& failures) {
    QStringList lines;
    for (const auto& f : failures)
        lines << f.step + QStringLiteral(": ") + f.message;
    return lines.join('\n');
}

// The settings row points at the installation's own folders.
void settle(const Builder& b, const Options& o, bool upgraded) {
    Installation inst(b.root);
    dbf::OpenOptions exclusive;
    exclusive.access = dbf::Access::Exclusive;
    dbf::Table t = dbf::Table::open(inst.poda(), exclusive);
    // An imported settings table may have no row; then a blank one is filled and appended.
    // Otherwise the first record, number 1, is changed in place.
    bool fresh = t.recordCount() == 0;
    dbf::Record r = fresh ? t.blank() : t.read(1);
    // These paths lie inside b.root, which is still the temporary folder. toStored makes such a
    // path relative to the installation, so it holds after the move; the field's width is the
    // limit for its length.
    auto put = [&](const char16_t* column, const QString& real) {
        int i = t.indexOf(column);
        r.set(i, inst.toStored(real, t.fields()[i].width, QString::fromUtf16(column)));
    };
    put(u"pot_zop", b.dataFolder());
    put(u"pot_common", b.root + QStringLiteral("/common"));
    // A backup works from the first day: the archiver comes with the installation.
    if (int zip = t.indexOf(u"pot_zip"); zip >= 0 && r.value(zip) == dbf::Value(QString())) {
        // Reached only when pot_zip exists and is empty: an imported row that names an archiver
        // keeps it, and no script is written.
        const QString archiver = b.root + '/' + QLatin1String(archiverPath);
        installArchiver(archiver);
        put(u"pot_zip", archiver);
    }
    // Left blank while an upgrade failed, so that the next start runs them again.
    if (upgraded && !o.version.isEmpty()) r.set(u"verzija_zo", o.version);
    if (fresh)
        t.append(r);
    else
        t.write(r);
}

void addAdministrator(const Builder& b, const QString& password) {
    // Opens the code lists directly, after the upgrades have run on them. Only the hash of the
    // password goes into the row.
    Connection c(b.databaseOf(Home::Sifranti));
    SqliteTable users(c, QStringLiteral("main"), QStringLiteral("upor"), &tables::upor);
    Row r = users.blank(QDate::currentDate());
    r.set(col::sif_up, "1");
    r.set(col::naz_up, "ADMINISTRATOR");
    r.set(col::ges_up, hashPassword(password));
    r.set(col::sto_up, Decimal(5));
    users.insert(r);
}

// PODA last: until it is there, the folder holds no installation.
void moveIntoPlace(const QString& aside, const QString& folder) {
    QStringList entries =
        QDir(aside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    // Two passes put the settings table at the very end. From PODA.DBF, PODA.FPT, common the first
    // pass makes common, PODA.DBF, PODA.FPT, and the second common, PODA.FPT, PODA.DBF. In the
    // second, compare() gives nonzero, that is true, for every other name.
    std::stable_partition(entries.begin(), entries.end(), [](const QString& e) {
        return !e.startsWith(QLatin1String("PODA."), Qt::CaseInsensitive);
    });
    std::stable_partition(entries.begin(), entries.end(), [](const QString& e) {
        return e.compare(QLatin1String("PODA.DBF"), Qt::CaseInsensitive);
    });
    // All names are checked before the first move, so a clash leaves the folder as it was. An
    // entry that differs only in letter case is a clash too.
    for (const QString& e : entries)
        if (!entryOf(folder, e).isEmpty())
            throw Error(ErrorCode::File, QStringLiteral("V mapi %1 že je %2").arg(folder, e), {}, {});
    QStringList moved;
    for (const QString& e : entries) {
        if (QDir().rename(aside + '/' + e, folder + '/' + e)) {
            moved << e;
            continue;
        }
        // Puts back what was already moved, so that the target does not keep part of an
        // installation.
        for (const QString& m : moved)
            QDir().rename(folder + '/' + m, aside + '/' + m);
        throw Error(ErrorCode::File, QStringLiteral("Ne morem premakniti %1 v mapo %2").arg(e, folder), {},
                    {});
    }
}

QString yearOf(const Options& o, const OldInstallation* old) {
    // A year asked for comes first, then the one found with the old tables, then the current one.
    if (!o.year.isEmpty()) return o.year;
    if (old && !old->year.isEmpty()) return old->year;
    return QString::number(QDate::currentDate().year());
}

void build(const QString& root, const Options& o) {
    // Declared before the Builder, which keeps a pointer into it.
    std::optional<OldInstallation> old;
    if (!o.from.isEmpty()) old = findOldTables(o.from);
    Builder b{root, yearOf(o, old ? &*old : nullptr), Form::Current, old ? &*old : nullptr, o.report};
    b.build();
    // A new installation must come out whole; an older one's data may need the person first (a
    // double code), and the next start upgrades again.
    const Upgraded upgraded = upgradeAll(b, o.report);
    if (!upgraded.whole && !old)
        throw Error(ErrorCode::General,
                    QStringLiteral("Nadgradnja nove namestitve ni uspela:\n") + describe(upgraded.untold));
    if (o.report)
        for (const auto& f : upgraded.untold)
            o.report(QStringLiteral("Nadgradnja: ") + f.step + QStringLiteral(": ") + f.message);
    // A double or empty code leaves verzija_zo blank too: once it is mended, the next start
    // upgrades again.
    settle(b, o, upgraded.whole);
    if (b.freshUsers) addAdministrator(b, o.password);
    // Runs last, so the caller's function finds upgraded tables, settled paths and the
    // administrator already there.
    if (o.fill) o.fill(Installation(b.root), b.dataFolder());
}

} // namespace

QString existingInstallation(const QString& folder) {
    if (QString p = entryOf(folder, QStringLiteral("PODA.DBF")); !p.isEmpty()) return p;
    if (QString p = entryOf(folder, QStringLiteral("zop.dbc")); !p.isEmpty()) return p;
    // Looks one level down as well, since the program database stands in a year's folder. Deeper
    // folders are not searched.
    for (const QFileInfo& d : QDir(folder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (QString p = entryOf(d.filePath(), QStringLiteral("zop.dbc")); !p.isEmpty()) return p;
    return {};
}

bool needsAdministrator(const QString& old) {
    return !findOldTables(old).find(tables::upor);
}

void createInstallation(const QString& folder, const Options& o) {
    if (QString found = existingInstallation(folder); !found.isEmpty())
        throw Error(ErrorCode::General,
                    QStringLiteral("V mapi %1 že je namestitev (%2); ne prepišem je").arg(folder, found), {},
                    {});
    if (!QDir().mkpath(folder))
        throw Error(ErrorCode::File, QStringLiteral("Ne morem narediti mape %1").arg(folder), {}, {});
    // Made inside the target so that moveIntoPlace() renames within one folder tree and does not
    // have to copy. QTemporaryDir deletes it with whatever is left in it when the function ends,
    // also after an error.
    QTemporaryDir aside(QDir(folder).absoluteFilePath(QStringLiteral(".zop-nastavitev-XXXXXX")));
    if (!aside.isValid())
        throw Error(ErrorCode::File,
                    QStringLiteral("V mapo %1 ni mogoče pisati: %2").arg(folder, aside.errorString()), {},
                    {});
    // A failure names the file where it will stand, not where it was being built.
    const QString building = aside.path(), final = QDir(folder).absolutePath();
    try {
        build(building, o);
    } catch (const Error& e) {
        // Both the message and the table name may hold the building path; the code, the attempted
        // action and the place pass unchanged.
        auto moved = [&](QString s) { return s.replace(building, final); };
        throw Error(e.code(), moved(e.message()), e.attempted(), moved(e.table()), e.where());
    }
    moveIntoPlace(building, folder);
}

void createOldInstallation(const QString& folder, const QString& year) {
    if (!QDir().mkpath(folder))
        throw Error(ErrorCode::File, QStringLiteral("Ne morem narediti mape %1").arg(folder), {}, {});
    // No upgrade, settled paths or administrator follow here: the result is what an upgrade starts
    // from. Nor is the folder checked for an installation already in it.
    Builder b{QDir(folder).absolutePath(), year, Form::Old, nullptr, {}};
    b.build();
}

} // namespace zop::books::setup
