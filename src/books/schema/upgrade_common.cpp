/*
 * Upgrades the code-list tables one after another, then makes the web views whose tables exist.
 * For each table, upgradeTable takes exclusive use, adds missing columns and makes the code's
 * index unique, with extra steps for part, arti and upor. One Steps object collects the failures,
 * so a failed step does not stop the run; a refused exclusive use drops the other steps of that
 * table alone. An index that is already unique tells a later run that the key work is done.
 */
#include "books/schema/upgrade_common.h"

#include "books/schema/changes.h"
#include "books/schema/views.h"
#include "core/error.h"
#include "core/password.h"
#include "store/ddl.h"
#include "store/sqlite.h"
#include "tables.h"

namespace zop::books::schema {

using namespace zop::store;

namespace {

const QString sifranti = QStringLiteral("sifranti");

std::string_view sv(const QByteArray& b) {
    return {b.constData(), size_t(b.size())};
}

const TagDef& primaryTag(const TableDef& def) {
    for (const TagDef& t : def.tags)
        if (t.primary) return t;
    throw Error(ErrorCode::Schema, QStringLiteral("Tabela %1 nima primarnega ključa").arg(qs(def.name)), {},
                qs(def.name));
}

// Also false when no index has that name, so a missing index gets built as a unique one.
bool isUniqueIndex(Connection& c, const TableDef& def, const QString& index) {
    Statement st = c.prepare("SELECT \"unique\" FROM pragma_index_list(?1, ?2) WHERE name = ?3");
    st.bind(1, qs(def.name)).bind(2, sifranti).bind(3, index);
    return st.step() && st.integer(0) != 0;
}

// The code's index becomes unique. Should the codes not allow it, the old index stays as it was.
void makePrimaryKey(Connection& c, const TableDef& def) {
    const TagDef& tag = primaryTag(def);
    QString index = indexName(def, tag);
    if (isUniqueIndex(c, def, index)) return;
    WriteScope scope(c);
    c.exec(sv(("DROP INDEX IF EXISTS " + quoted(sifranti) + '.' + quoted(index)).toUtf8()));
    createIndex(c, sifranti, def, tag, true);
    scope.commit();
}

// The primary tag's expression is quoted as a column name, so it must be a plain column. The
// ordering puts equal codes side by side and empty ones first, which keyScan relies on.
std::vector<QString> codesInOrder(Connection& c, const TableDef& def) {
    QString code = qs(primaryTag(def).expression);
    Statement st = c.prepare(sv(("SELECT " + quoted(code) + " FROM " + quoted(sifranti) + '.' +
                                 quoted(qs(def.name)) + " ORDER BY " + quoted(code))
                                    .toUtf8()));
    std::vector<QString> out;
    while (st.step())
        out.push_back(st.text(0));
    return out;
}

// Partners and articles: a double or an empty code is the person's to correct, so it is said and
// the table keeps its old index until the next run.
void scanAndKey(Connection& c, Steps& steps, const Say& say, const TableDef& def, const QString& what) {
    const QString name = qs(def.name) + QStringLiteral(": primarni ključ");
    steps.run(name, [&] {
        // A unique index already rules out double codes, so the scan is not repeated.
        if (isUniqueIndex(c, def, indexName(def, primaryTag(def)))) return;
        QString finding = keyScan(codesInOrder(c, def), what);
        if (!finding.isEmpty()) {
            // An empty Say is allowed, and the finding is then only recorded. Calling fail()
            // without throwing still makes ok() false for the whole upgrade.
            if (say) say(finding);
            steps.fail(name, finding);
            return;
        }
        makePrimaryKey(c, def);
    });
}

// Passwords are kept as hashes: the column is widened for them, and any still in the clear is hashed.
void hashPasswords(Connection& c) {
    const TableDef& def = tables::upor;
    ColumnDef wide = declaredColumn(def, "ges_up");
    // The width comes from the hash, not from the declaration, so a copy of the declared column is
    // changed.
    wide.width = passwordHashWidth;
    LayoutPtr layout = readLayout(c, sifranti, qs(def.name), &def);
    int i = layout->indexOf(QStringLiteral("ges_up"));
    if (i < 0)
        throw Error(ErrorCode::Schema, QStringLiteral("Tabela upor nima stolpca ges_up"), {}, qs(def.name));
    WriteScope scope(c);
    // The column has to be wide enough before the first hash is written into it.
    if (layout->column(i).width < passwordHashWidth) changeColumn(c, sifranti, qs(def.name), wide);
    Statement read = c.prepare("SELECT rowid, ges_up FROM sifranti.upor");
    Statement write = c.prepare("UPDATE sifranti.upor SET ges_up = ?1 WHERE rowid = ?2");
    // Rows are gathered first and written afterwards, so the table is not updated under an open
    // read. Values that are already hashes are left out; hashing them again would stop the
    // person's password from matching.
    std::vector<std::pair<std::int64_t, QString>> plain;
    while (read.step())
        if (!isPasswordHash(read.text(1))) plain.emplace_back(read.integer(0), read.text(1));
    for (const auto& [rowid, password] : plain) {
        write.bind(1, hashPassword(password)).bind(2, rowid);
        write.run();
    }
    scope.commit();
}

void upgradeTable(Connection& c, Steps& steps, const Say& say, const TableDef& def) {
    const QString t = qs(def.name);
    if (!tableExists(c, sifranti, t)) return; // a code list this installation does not keep
    // Held until the function returns, so it covers the steps below. It is filled inside a step so
    // that a refusal is recorded instead of thrown, and the pointer left empty then ends the work
    // on this table.
    std::unique_ptr<ExclusiveUse> use;
    steps.run(t + QStringLiteral(": izključna raba"),
              [&] { use = std::make_unique<ExclusiveUse>(c, sifranti, def); });
    if (!use) return;
    steps.run(t + QStringLiteral(": stolpci"), [&] { addUpgradeColumns(c, sifranti, def); });
    // Tables are told apart by address, so def must refer to the object in tables itself, never to
    // a copy.
    if (&def == &tables::part) {
        steps.run(t + QStringLiteral(": davcna_st"), [&] {
            const ColumnDef& taxNumber = declaredColumn(def, "davcna_st");
            LayoutPtr l = readLayout(c, sifranti, t, &def);
            int i = l->indexOf(QStringLiteral("davcna_st"));
            // A column wider than declared is kept. A missing one goes on to setColumnType, which
            // throws the Error that names it.
            if (i < 0 || l->column(i).width < taxNumber.width) setColumnType(c, sifranti, def, taxNumber);
        });
        scanAndKey(c, steps, say, def, QStringLiteral("PP"));
    } else if (&def == &tables::arti) {
        scanAndKey(c, steps, say, def, QStringLiteral("artikla"));
        steps.run(t + QStringLiteral(": indeks grupe"), [&] { rebuildIndex(c, sifranti, def, "grupe"); });
    } else {
        steps.run(t + QStringLiteral(": primarni ključ"), [&] { makePrimaryKey(c, def); });
    }
    if (&def == &tables::upor) steps.run(t + QStringLiteral(": gesla"), [&] { hashPasswords(c); });
}

} // namespace

QString keyScan(const std::vector<QString>& codes, const QString& what) {
    // Each code is compared with the one before it, so the codes must be sorted. A1, A1 gives a
    // double at A1; an empty code followed by A1 gives an empty entry, reported by its neighbour
    // A1. Two empty codes count as a double, because equality is tested first.
    for (size_t i = 1; i < codes.size(); ++i) {
        const QString& previous = codes[i - 1];
        if (previous == codes[i])
            return QStringLiteral("Ponovno izvedi nadgrajevanje. Dvojni vnos %1 pri %2").arg(what, codes[i]);
        if (previous.isEmpty())
            return QStringLiteral("Ponovno izvedi nadgrajevanje. Prazen vnos %1 pri %2").arg(what, codes[i]);
    }
    return {};
}

UpgradeResult upgradeCommon(Connection& c, const Say& say) {
    Steps steps;
    // Without the schema no table can be reached, so one failure is returned instead of one for
    // each table.
    if (!c.hasSchema(sifranti)) {
        steps.fail(QStringLiteral("šifranti"), QStringLiteral("Baza šifrantov ni odprta"));
        return steps.result();
    }
    for (const TableDef* def : {&tables::part, &tables::arti, &tables::davk, &tables::deen, &tables::grup,
                                &tables::kopl, &tables::stm, &tables::upor, &tables::valu})
        upgradeTable(c, steps, say, *def);
    // The views depend on the table being there, not on its steps having succeeded.
    if (tableExists(c, sifranti, QStringLiteral("grup")))
        for (const char* v : {"WEBSGRUP", "WEBAGRUP"})
            steps.run(QStringLiteral("pogled %1").arg(QLatin1String(v)), [&] { makeWebView(c, v); });
    if (tableExists(c, sifranti, QStringLiteral("arti")))
        steps.run(QStringLiteral("pogled B2BARTI"), [&] { makeWebView(c, "B2BARTI"); });
    return steps.result();
}

} // namespace zop::books::schema
