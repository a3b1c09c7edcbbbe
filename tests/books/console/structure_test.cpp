// "Spremeni strukturo" on the articles of a real installation and on its label queue: nothing is
// lost without a yes, and a change whose step fails leaves the table as it was.
#include "books/console/structure.h"
#include "books/console/table_file.h"
#include "core/error.h"
#include "dbf/table.h"
#include "firm.h"
#include "store/dbf_table.h"
#include "store/table.h"

namespace zop::books::console {
namespace {

class StructureTest : public test::FirmTest {
protected:
    // The table's columns with their types and every row: equal means untouched.
    QString snapshot(const char* table) {
        // Column lines come first, so a rename or a changed type shows even when the values stay
        // the same. Neither query has an ORDER BY: two snapshots compare equal only while SQLite
        // returns the rows in the same order.
        QString out;
        QByteArray columns =
            QStringLiteral("SELECT name || ' ' || type FROM pragma_table_xinfo('%1', 'sifranti')")
                .arg(QLatin1String(table))
                .toUtf8();
        store::Statement st = c->prepare({columns.constData(), size_t(columns.size())});
        while (st.step())
            out += st.text(0) + '\n';
        QByteArray rows = QStringLiteral("SELECT * FROM sifranti.%1").arg(QLatin1String(table)).toUtf8();
        store::Statement r = c->prepare({rows.constData(), size_t(rows.size())});
        while (r.step())
            for (int i = 0; i < r.columnCount(); ++i)
                out += r.text(i) + '|';
        return out;
    }
    // Looks up by the name the column has in the table, not by its new name, so a column already
    // renamed in the list is still found under the old one. The pointer goes into the vector: a
    // later push_back or remove can invalidate it. Callers dereference it at once, so the name
    // must exist.
    static NewColumn* named(std::vector<NewColumn>& columns, const char* name) {
        for (NewColumn& n : columns)
            if (n.from == QLatin1String(name)) return &n;
        return nullptr;
    }
    // A table column missing from the list is a column to drop; there is no separate mark for it.
    static void remove(std::vector<NewColumn>& columns, const char* name) {
        std::erase_if(columns, [&](const NewColumn& n) { return n.from == QLatin1String(name); });
    }
    QString articles() { return installation->sifranti(); }
};

TEST_F(StructureTest, AsksBeforeEveryLossAndChangesNothingOnNo) {
    TableFile file(*station, articles(), QStringLiteral("arti"));
    std::vector<NewColumn> columns = columnsOf(*file.table().layout());
    named(columns, "naz_ar")->width = 4;                    // "Čaj zeleni" and "Šivanka" are cut
    named(columns, "pcena_ar")->decimals = 1;               // 0.99 becomes 1.0
    remove(columns, "rabat");                               // A2 has 10 %
    remove(columns, "polica");                              // empty: nothing to ask
    named(columns, "ean_ar")->name = QStringLiteral("ean"); // renamed
    // An empty from marks a new column. It loses nothing, so no question is scripted for it, nor
    // for the rename of ean_ar.
    columns.push_back({{}, QStringLiteral("opomba"), Kind::Char, 20, 0});
    const QString before = snapshot("arti");

    // Round no answers Yes to the questions before number no and No to that one: first No, then
    // Yes and No, then Yes, Yes and No. A refusal at any point must return false and leave columns
    // and rows alone, even after earlier losses were accepted.
    for (int no = 0; no < 3; ++no) {
        // The count for rabat is 1 although there are two articles: A1 has 0 there, and a zero is
        // no value to lose.
        const char* questions[] = {"Stolpec naz_ar bo ožji", "Stolpec rabat ima vrednosti (vrstic: 1)",
                                   "Stolpec pcena_ar bo imel manj decimalk"};
        for (int i = 0; i <= no; ++i)
            prompts.expect(QString::fromUtf8(questions[i]), i == no ? Answer::No : Answer::Yes,
                           QStringLiteral("Spremeni strukturo"));
        EXPECT_FALSE(changeStructure(file, columns, prompts));
        EXPECT_EQ(prompts.last().defaultAnswer, Answer::No);
        EXPECT_EQ(snapshot("arti"), before);
    }
    // With the last question answered Yes as well, the same list of columns goes through.
    for (const char* q : {"Stolpec naz_ar", "Stolpec rabat", "Stolpec pcena_ar"})
        prompts.expect(QString::fromUtf8(q), Answer::Yes);
    EXPECT_TRUE(changeStructure(file, columns, prompts));

    // The layout is fetched again from the open file, which must already show the new structure
    // without being reopened.
    store::LayoutPtr now = file.table().layout();
    EXPECT_EQ(now->indexOf(QStringLiteral("rabat")), -1);
    EXPECT_EQ(now->indexOf(QStringLiteral("polica")), -1);
    EXPECT_EQ(now->indexOf(QStringLiteral("ean_ar")), -1);
    EXPECT_GE(now->indexOf(QStringLiteral("ean")), 0);
    EXPECT_EQ(now->column(now->indexOf(QStringLiteral("naz_ar"))).width, 4);
    EXPECT_EQ(now->column(now->indexOf(QStringLiteral("opomba"))).width, 20);
    // Raw values again: 12.50 with one decimal is 12.5, stored as 125, and 0.99 rounds to 1.0,
    // stored as 10. The first four characters of "Čaj zeleni" end in a blank, which is gone from
    // the result.
    EXPECT_EQ(one("SELECT group_concat(naz_ar || '=' || pcena_ar, ',') FROM sifranti.arti"),
              "Čaj=125,Šiva=10");
    // The other columns keep their defaults through the change.
    c->exec("INSERT INTO sifranti.arti (sif_ar) VALUES ('N1')");
    EXPECT_EQ(one("SELECT veljaven_ar FROM sifranti.arti WHERE sif_ar = 'N1'"), "1");
}

TEST_F(StructureTest, AStepThatFailsLeavesTheTableAsItWas) {
    TableFile file(*station, articles(), QStringLiteral("arti"));
    std::vector<NewColumn> columns = columnsOf(*file.table().layout());
    // The same change also narrows and renames naz_ar, so there is other work that must not remain
    // when the drop of sif_ar fails.
    named(columns, "naz_ar")->width = 3;
    named(columns, "naz_ar")->name = QStringLiteral("naziv");
    remove(columns, "sif_ar"); // its index keeps SQLite from dropping it
    const QString before = snapshot("arti");
    prompts.expect(QStringLiteral("Stolpec sif_ar ima vrednosti"), Answer::Yes);
    prompts.expect(QStringLiteral("Stolpec naz_ar bo ožji"), Answer::Yes);
    // Both losses were accepted, so the error comes from carrying out the change and not from a
    // refusal. A naz_ar left renamed or cut to three characters would show in the snapshot.
    EXPECT_THROW(changeStructure(file, columns, prompts), Error);
    EXPECT_EQ(snapshot("arti"), before);

    // A number that would not fit at all is refused before anything is asked.
    columns = columnsOf(*file.table().layout());
    // The width counts the decimal point: 12.50 is two digits, the point and two decimals. No
    // prompt is scripted, since there is no answer that could make the value fit.
    named(columns, "pcena_ar")->width = 4; // 12.50 needs five places
    EXPECT_THROW(changeStructure(file, columns, prompts), Error);
    EXPECT_EQ(snapshot("arti"), before);
}

TEST_F(StructureTest, AFreeTableChangesThroughItsFileAside) {
    const QString path = installation->nalepke();
    {
        // The inner block closes this handle before the TableFile below opens the same path; a
        // second open handle would make the change fail, as the next block shows.
        store::DbfTable labels(path);
        for (const char* code : {"A1", "A2"}) {
            store::Row r = labels.blank(QDate(2026, 3, 2));
            r.setValue(r.layout()->indexOf(QStringLiteral("sif_ar")), QString::fromUtf8(code));
            r.setValue(r.layout()->indexOf(QStringLiteral("naz_ar")), QStringLiteral("Čaj zeleni, 100 g"));
            labels.insert(r);
        }
    }
    TableFile file(*station, path);
    std::vector<NewColumn> columns = columnsOf(*file.table().layout());
    named(columns, "naz_ar")->width = 8;
    named(columns, "naz_ar")->name = QStringLiteral("naziv");
    remove(columns, "em_ar");
    columns.push_back({{}, QStringLiteral("datum"), Kind::Date, 8, 0});

    // Another window holds the file: nothing changes, and it says which table.
    {
        // The question is still asked and answered Yes; the change fails after that because of
        // this second handle. It closes at the end of the block, and the same list of columns then
        // succeeds.
        store::DbfTable other(path);
        prompts.expect(QStringLiteral("Stolpec naz_ar bo ožji"), Answer::Yes);
        EXPECT_THROW(changeStructure(file, columns, prompts), Error);
    }
    EXPECT_EQ(dbf::Table::open(path).fields().size(), 7);

    prompts.expect(QStringLiteral("Stolpec naz_ar bo ožji"), Answer::Yes);
    EXPECT_TRUE(changeStructure(file, columns, prompts));
    // Reads the file from disk through the plain DBF reader, so the check doesn't depend on what
    // the open TableFile believes its layout to be.
    dbf::Table t = dbf::Table::open(path);
    QStringList fields;
    // Name, type letter and width in one text, as in "naziv C8". Kept fields stay in their order
    // and the new one comes last.
    for (const dbf::Field& f : t.fields())
        fields << QStringLiteral("%1 %2%3").arg(f.name).arg(QChar(f.type)).arg(f.width);
    EXPECT_EQ(fields, (QStringList{"sif_ar C13", "naziv C8", "kolicina N19", "pcena_ar N19", "mpcena_ar N19",
                                   "sif_da C4", "datum D8"}));
    // Records count from 1, so this is the second label. "Čaj zeleni, 100 g" cut to eight
    // characters, not bytes, is "Čaj zele".
    EXPECT_EQ(t.read(2).text(u"naziv"), "Čaj zele");
    EXPECT_EQ(t.read(2).text(u"sif_ar"), "A2");
}

TEST_F(StructureTest, RefusesNamesAndWidthsATableCannotHold) {
    TableFile file(*station, articles(), QStringLiteral("stm"));
    const store::Layout& now = *file.table().layout();
    struct Case {
        const char* why;
        // One edit per case, applied to a fresh copy of the table's own columns, so a refusal can
        // only come from that edit.
        std::function<void(std::vector<NewColumn>&)> change;
    } cases[] = {
        {"a name with a blank", [](auto& c) { c[0].name = QStringLiteral("sif sm"); }},
        {"a name twice", [](auto& c) { c[1].name = c[0].name; }},
        {"no columns", [](auto& c) { c.clear(); }},
        {"a text wider than 254", [](auto& c) { c[0].width = 255; }},
        {"another kind", [](auto& c) { c[0].kind = Kind::Numeric; }},
        {"a number with too many decimals",
         [](auto& c) {
             // Four decimals and the point fill all five places and leave none for a digit before
             // the point.
             c.push_back({{}, "x", Kind::Numeric, 5, 4});
         }},
        {"a date of another width",
         [](auto& c) {
             c.push_back({{}, "d", Kind::Date, 10, 0});
         }},
    };
    for (const Case& k : cases) {
        std::vector<NewColumn> columns = columnsOf(now);
        k.change(columns);
        EXPECT_THROW(check(columns, now, false), Error) << k.why;
    }
    // The unedited columns pass, which shows that the errors above come from the edits.
    EXPECT_NO_THROW(check(columnsOf(now), now, false));
    std::vector<NewColumn> longer = columnsOf(now);
    // Eleven characters, one more than a DBF name can hold. The last argument of check turns that
    // limit on, so the same list passes with false and is refused with true.
    longer[1].name = QStringLiteral("naziv_mesta");
    EXPECT_NO_THROW(check(longer, now, false));
    EXPECT_THROW(check(longer, now, true), Error); // a DBF name has at most ten characters
}

} // namespace
} // namespace zop::books::console
