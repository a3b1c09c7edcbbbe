// Finding layouts, and the faults a layout can have: each names its file and line, and no page is made.
#include "core/error.h"
#include "fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace zop::report::test {
namespace {

// One faulty layout and where its fault must be reported. Lines count from 1, `says` is a fragment
// of the message, and `what` only labels a failed check.
struct Fault {
    const char* what;
    std::vector<std::pair<const char*, QByteArray>> files; // the first is run
    const char* file;                                      // where the fault is
    int line;
    const char* says;
};

const QByteArray cards = "title = \"Kartice\"\n" // 1
                         "[[columns]]\n"         // 2
                         "title = \"Artikel\"\n" // 3
                         "value = \"sif_ar\"\n"; // 4

// The binary case gives its length, 13, because the text would otherwise end at the zero byte that
// makes it binary. In the width case, 243 is four columns of 60 plus one for each of the three
// gaps. The layout that includes itself does so through b.frx and in another letter case, so the
// fault belongs to the file that closes the circle.
const Fault faults[] = {
    {"not TOML",
     {{"a.frx", "title = \"Kartice\"\ncolumns = [\n  { title = \"x\", value = \n"}},
     "a.frx",
     3,
     "TOML"},
    {"a key nobody knows", {{"a.frx", "title = \"x\"\ncolums = []\n"}}, "a.frx", 2, "neznan ključ »colums«"},
    {"some other TOML file",
     {{"a.frx", "[database]\nname = \"zop\"\n"}},
     "a.frx",
     1,
     "neznan ključ »database«"},
    {"an empty file", {{"a.frx", ""}}, "a.frx", 1, "prazna"},
    {"a binary file", {{"a.frx", QByteArray("title = 1\n\0\x01\x02", 13)}}, "a.frx", 2, "ni besedilo"},
    {"an unknown column",
     {{"a.frx", cards + "[[columns]]\ntitle = \"Naziv\"\nvalue = \"naz_arr\"\n"}},
     "a.frx",
     7,
     "neznan stolpec ali spremenljivka »naz_arr«"},
    {"a broken expression",
     {{"a.frx", "detail = [\n  \"{sif_ar +}\",\n]\n"}},
     "a.frx",
     2,
     "pričakovana je vrednost"},
    {"an unknown function",
     {{"a.frx", "detail = \"{vsota(cena)}\"\n"}},
     "a.frx",
     1,
     "neznana funkcija vsota()"},
    {"a relation not declared",
     {{"a.frx", "\n\ndetail = \"{poda.naz_po}\"\n"}},
     "a.frx",
     3,
     "neznana povezava »poda«"},
    {"a total in a row", {{"a.frx", "detail = \"{sum(cena)}\"\n"}}, "a.frx", 1, "sum() in count()"},
    {"text times a number",
     {{"a.frx", "title = \"x\"\ndetail = \"{sif_ar * 2}\"\n"}},
     "a.frx",
     2,
     "pričakovano je število"},
    {"a fault in the label of totals",
     {{"a.frx", "columns = [{ title = \"C\", value = \"cena\", total = true }]\n"
                "group = [{ by = \"sif_ar\", footer = \"Skupaj {sif_ar * 2}\" }]\n"}},
     "a.frx",
     2,
     "pričakovano je število"},
    {"a page that does not exist",
     {{"a.frx", "page = \"A9\"\ndetail = \"x\"\n"}},
     "a.frx",
     1,
     "neznana velikost strani"},
    {"columns wider than the page",
     {{"a.frx", "title = \"x\"\ncolumns = [\n" +
                    QByteArray("{ title = \"A\", value = \"sif_ar\", width = 60 },\n").repeated(4) + "]\n"}},
     "a.frx",
     2,
     "stolpci so široki 243 znakov"},
    {"numbers wider than the page",
     {{"a.frx",
       // A wrapping text gives up its room too, and five such numbers still do not fit.
       "title = \"x\"\ncolumns = [\n  { title = \"A\", value = \"sif_ar\", width = 20, wrap = true },\n"
       "  { title = \"B\", value = \"cena * 1000000000000000\", width = 10 },\n"
       "  { title = \"C\", value = \"cena * 1000000000000000\", width = 10 },\n"
       "  { title = \"D\", value = \"cena * 1000000000000000\", width = 10 },\n"
       "  { title = \"E\", value = \"cena * 1000000000000000\", width = 10 },\n"
       "  { title = \"F\", value = \"cena * 1000000000000000\", width = 10 },\n]\n"}},
     "a.frx",
     2,
     "številke ne gredo v stolpce"},
    {"a layout that includes itself",
     {{"a.frx", "include = \"b\"\ndetail = \"x\"\n"}, {"b.frx", "# b\ninclude = \"A\"\n"}},
     "b.frx",
     2,
     "vključuje samo sebe"},
    {"an include that is missing",
     {{"a.frx", "title = \"x\"\ninclude = [\"b\", \"nobena\"]\ndetail = \"x\"\n"},
      {"b.frx", "title = \"b\"\n"}},
     "a.frx",
     2,
     "vključenega poročila »nobena« ni"},
    {"a source that names no table",
     {{"a.frx", "title = \"x\"\nsource = 5\n"}},
     "a.frx",
     2,
     "source je ime tabele"},
    {"a variable of no kind",
     {{"a.frx", "title = \"x\"\n[source]\ntable = \"racu\"\nvariables = { psif_dok = [1] }\n"}},
     "a.frx",
     4,
     "spremenljivka ima za vrednost"},
    {"a fault in an included piece",
     {{"a.frx", "include = \"b\"\ndetail = \"x\"\n"}, {"b.frx", "\nletterhead = [\"{naz_po}\"]\n"}},
     "b.frx",
     2,
     "neznan stolpec ali spremenljivka »naz_po«"},
};

TEST(Layout, AFaultNamesItsFileAndLine) {
    // The faults are judged against these two columns, so adding naz_arr or naz_po here would make
    // a faulty layout valid. The single row matters too: its 2.5 times 10^15 is the number too
    // wide for its column.
    const store::LayoutPtr t = table("arti", {"sif_ar C 13", "cena N 19 2"});
    RowVector rows({row(t, {QString("A1"), dec("2.5")})});
    for (const Fault& f : faults) {
        // A new folder for each case, so that a b.frx left by one cannot serve as the include of
        // the next.
        QTemporaryDir dir;
        for (const auto& [name, text] : f.files)
            write(dir, name, text);
        Input in;
        in.rows = &rows;
        try {
            // Loading and building the report share one try, as a fault may come from either: a
            // column name, for one, can only be checked once there are rows. The folder goes to
            // the Finder so that includes are found beside the layout.
            Report r(loadLayout(QDir(dir.path()).filePath(f.files.front().first), Finder({dir.path()})), in);
            ADD_FAILURE() << f.what << ": no fault";
        } catch (const LayoutFault& e) {
            const QString file = QDir(dir.path()).filePath(f.file);
            // For the second case this is the full path of a.frx, then ", vrstica 2: ". The
            // message must begin with it, so a right line in the wrong file fails too.
            const QString expected = QStringLiteral("%1, vrstica %2: ").arg(file).arg(f.line);
            EXPECT_TRUE(e.message().startsWith(expected)) << f.what << ": " << e.message().toStdString();
            // Apart as well, for an editor to mark the line.
            EXPECT_EQ(e.at().file, file) << f.what;
            EXPECT_EQ(e.at().line, f.line) << f.what;
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(f.says)))
                << f.what << ": " << e.message().toStdString();
        }
    }
}

// What a layout says it runs over, and the pieces it was made of.
TEST(Layout, SaysWhatItRunsOverAndWhatItIncludes) {
    QTemporaryDir dir;
    // The included piece declares a relation of its own, which has to end up among those of the
    // layout that includes it.
    write(dir, "glava.frx", "letterhead = \"{poda.naz_po}\"\nrelated = { poda = \"\" }\n");
    const QString a =
        write(dir, "a.frx",
              "title = \"Račun\"\ninclude = \"glava\"\n"
              "related = { kupec = { key = \"sif_pp\", table = \"PART\" }, arti = \"sif_ar\" }\n"
              "[source]\ntable = \"DOBAARTI\"\n"
              "variables = { psif_dok = 17, prej1 = 0.5, kupec1 = \"Šipek\", datum1 = 2024-03-31, "
              "kumul = true }\n"
              "[[columns]]\nvalue = \"sif_ar\"\n");
    const auto def = loadLayout(a, Finder({dir.path()}));
    // The table is written DOBAARTI in the layout and comes out in lower case, as does PART below.
    EXPECT_EQ(def->origin.table, "dobaarti");
    // Each TOML kind has its counterpart: whole numbers and fractions both become Decimal, and 0.5
    // must equal the exact decimal, not a nearby binary fraction.
    const std::map<QString, Val> expected = {{"psif_dok", Decimal(17)},
                                             {"prej1", dec("0.5")},
                                             {"kupec1", QString("Šipek")},
                                             {"datum1", QDate(2024, 3, 31)},
                                             {"kumul", true}};
    EXPECT_EQ(def->origin.variables, expected);
    ASSERT_EQ(def->related.size(), 3u); // the letterhead's poda too
    // kupec names its table, while arti and poda give only a key, so the table takes the name of
    // the relation.
    for (const auto& [name, table] : {std::pair{"kupec", "part"}, {"arti", "arti"}, {"poda", "poda"}}) {
        auto rel = std::find_if(def->related.begin(), def->related.end(),
                                [&](const Relation& r) { return r.name == name; });
        // Must stop the test here, since the next line dereferences the iterator.
        ASSERT_NE(rel, def->related.end()) << name;
        EXPECT_EQ(rel->table, table);
    }
    // Lists the full path of the piece, and not the layout itself.
    EXPECT_EQ(def->includes, QStringList{QDir(dir.path()).filePath("glava.frx")});
    // The short form, where source is just a table name. The Finder has no folders, so the layout
    // is reached by its path alone.
    EXPECT_EQ(loadLayout(write(dir, "b.frx", "source = \"arti\"\ndetail = \"x\"\n"), Finder())->origin.table,
              "arti");
}

TEST(Layout, IsFoundInAnyLetterCaseAndACopyInTheDataFolderComesFirst) {
    QTemporaryDir data, common;
    // In capitals in the second folder, while the load below asks for it in small letters. The
    // first folder is still empty at that point, so the search has to go on past it.
    write(common, "SKLA.FRX", "title = \"Kartice firme\"\ndetail = \"x\"\n");
    EXPECT_EQ(loadLayout("skla", Finder({data.path(), common.path()}))->title, "Kartice firme");
    // Without the common folder the same name falls through to the shipped layout, whose own title
    // shows which file was read.
    EXPECT_EQ(loadLayout("Skla", Finder({data.path()}))->title, "Skladiščne kartice"); // the shipped one
    // A firm's own letterhead serves the shipped layouts that include it.
    write(data, "Glava.frx", "letterhead = \"Naša firma\"\n");
    // Neither folder has a racu, so the shipped one is loaded, yet its include is looked up in the
    // folders first and finds the Glava.frx just written.
    const auto racu = loadLayout("RACU", Finder({data.path(), common.path()}));
    ASSERT_EQ(racu->letterhead.lines.size(), 1u);
    EXPECT_EQ(racu->letterhead.lines[0].left.parts[0].text, "Naša firma");
}

TEST(Layout, AMissingLayoutIsAskedForAndNoAnswerPrintsNothing) {
    QTemporaryDir dir;
    const QString elsewhere = write(dir, "moje.frx", "title = \"Izbrano\"\ndetail = \"x\"\n");
    Finder f({dir.path()});
    QStringList asked;
    // Answers the first question with a path and any later one with nothing, so the two loads
    // below take different ways. Their order matters.
    f.ask = [&](const QString& name) -> std::optional<QString> {
        asked << name;
        return asked.size() == 1 ? std::optional(elsewhere) : std::nullopt;
    };
    // The name matches no file in the folder, since the file is called moje.frx. Only the answer
    // leads to it.
    EXPECT_EQ(loadLayout("MOJIZPIS", f)->title, "Izbrano");
    try {
        loadLayout("MOJIZPIS", f);
        ADD_FAILURE() << "no answer, yet a layout";
    } catch (const Error& e) {
        // No answer counts as cancelled, with a code of its own, so a caller can tell it from a
        // fault in a layout.
        EXPECT_EQ(e.code(), ErrorCode::Cancelled);
        EXPECT_EQ(e.message(), "Poročila MOJIZPIS ni");
    }
    // Asked both times with the name as it was given: the first answer is not remembered for the
    // second load.
    EXPECT_EQ(asked, QStringList({"MOJIZPIS", "MOJIZPIS"}));
}

TEST(Layout, EveryExampleOfTheDocsReads) {
    QFile doc(ZOP_SOURCE_DIR "/docs/layouts.md");
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QStringList parts = QString::fromUtf8(doc.readAll()).split("```");
    int examples = 0;
    // Splitting at the fences puts the text outside them at even places and the fenced blocks at
    // odd ones, hence the start at 1 and the step of 2.
    for (qsizetype i = 1; i < parts.size(); i += 2)
        if (parts[i].startsWith("toml\n")) {
            ++examples;
            // mid(5) drops "toml" and its line break. The number in the name tells which example
            // failed. No rows are involved, so this checks how an example reads, not whether its
            // columns exist.
            EXPECT_NO_THROW(
                parseLayout(parts[i].mid(5).toUtf8(), QStringLiteral("primer %1").arg(examples), Finder()))
                << parts[i].toStdString();
        }
    // Without this the test would pass with nothing checked if the blocks were marked in some
    // other way.
    EXPECT_GE(examples, 8);
}

TEST(Layout, EveryShippedLayoutReads) {
    // The expectation does not stop the loop, so one run names every shipped layout that fails to
    // load.
    for (const QString& f : QDir(Finder::shipped()).entryList({"*.frx"}))
        EXPECT_NO_THROW(loadLayout(f, Finder())) << f.toStdString();
}

} // namespace
} // namespace zop::report::test
