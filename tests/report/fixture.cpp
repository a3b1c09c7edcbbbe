/*
 * Builds in memory the rows and related rows that the report tests run on, writes their layout
 * files and starts the outside programs that read the results. Columns written as text become a
 * layout, and values are paired with that layout by position. The sample builders keep their
 * layouts in function-local statics, so rows from separate calls share one layout while their
 * values are made anew. The sample data is linked: keys, totals and codes in the rows have
 * counterparts in the related rows, so a change to one side may need a change to the other.
 */
#include "fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <stdexcept>

namespace zop::report::test {

// "cena N 19 2" becomes a numeric column 19 wide with 2 decimals, and "datum D" gets the defaults,
// width 10 and none. Parts are split at every single space, so a doubled space leaves an empty
// kind, and that, like any letter not listed, makes a Memo.
store::LayoutPtr table(const QString& name, std::initializer_list<const char*> columns) {
    std::vector<store::Column> cols;
    for (const char* written : columns) {
        const QStringList p = QString::fromLatin1(written).split(QLatin1Char(' '));
        store::Column c;
        c.name = p[0];
        const QString k = p[1];
        c.kind = k == "C"   ? Kind::Char
                 : k == "N" ? Kind::Numeric
                 : k == "D" ? Kind::Date
                 : k == "L" ? Kind::Logical
                            : Kind::Memo;
        c.width = p.size() > 2 ? p[2].toInt() : 10;
        c.decimals = p.size() > 3 ? p[3].toInt() : 0;
        cols.push_back(c);
    }
    return std::make_shared<store::Layout>(name, std::move(cols));
}

// Values must come in the order of the columns in `t`, one for each, as nothing here compares the
// two.
store::Row row(const store::LayoutPtr& t, std::vector<store::Value> values) {
    return store::Row(t, 0, std::move(values));
}

store::LayoutPtr movements() {
    static const store::LayoutPtr t =
        table("temp", {"tip_dok C 4", "sif_dok N 10", "sif_sm C 4", "sif_pp C 10", "sif_ar C 13",
                       "naz_ar C 30", "cena N 19 2", "pcena N 19 10", "prejem N 19 3", "izdaja N 19 3",
                       "datum_dok D", "stopnja_da N 5 2", "sif_gr C 4"});
    return t;
}

std::vector<store::Row> stockCards(int n) {
    std::vector<store::Row> rows;
    for (int i = 0; i < n; ++i) {
        // Nine movements make an article: with n = 20, articles 0 and 1 are complete and article 2
        // has its receipt (i = 18) and one issue.
        const int article = i / 9;
        const bool in = i % 9 == 0;
        // Issues run from 2.500 to 4.000, so the eight of an article take 32 at most and its stock
        // stays above zero. The date moves on a day every three movements, and six articles, 54
        // movements, fill a group. Names are cut to the 30 characters of the column and lose their
        // number, so tell articles apart by sif_ar.
        rows.push_back(
            row(movements(),
                {QString(in ? "PREV" : "DOBA"), Decimal(1000 + i), QString("01"), QString("P%1").arg(i % 13),
                 QString("A%1").arg(article, 4, 10, QChar('0')),
                 QString("Čokolada s šumečimi žele bonboni %1").arg(article).left(30),
                 Decimal::fromScaled(10000 + article * 25, 2), Decimal(), in ? Decimal(100) : Decimal(),
                 in ? Decimal() : Decimal::fromScaled(2500 + i % 7 * 250, 3),
                 QDate(2024, 1, 2).addDays(i / 3), Decimal(22), QString("G%1").arg(article / 6)}));
    }
    return rows;
}

std::vector<store::Row> invoiceLines() {
    static const store::LayoutPtr t = table(
        "dobaarti", {"sif_dok N 10", "sif_ar C 13", "naz_ar C 30", "kolicina N 19 3", "cena N 19 2",
                     "rabat N 5 2", "znesek N 19 2", "sif_da C 4", "stopnja_da N 5 2", "davek N 19 10"});
    // davek: the VAT of one unit after the discount
    auto line = [&](int doc, const char* code, const char* name, const char* qty, const char* price,
                    const char* off, const char* tax, const char* rate, const char* vat) {
        // The amount, znesek, is left at zero here, so a total has to be worked out from quantity,
        // price, discount and tax.
        return row(t, {Decimal(doc), QString(code), QString(name), dec(qty), dec(price), dec(off), Decimal(),
                       QString(tax), dec(rate), dec(vat)});
    };
    // Net 22.20 + 44.82 + 37.00 + 15.00 = 119.02, and VAT 1.887 + 8.964 + 7.40 = 18.251, together
    // 137.27 when rounded. The racu row in related() carries that sum, so change them together.
    return {line(31, "3830001234561", "Čaj šipek 20 vrečk", "12", "1.85", "0", "2", "8.5", "0.15725"),
            line(31, "1001", "Žar ploščica nerjaveča", "2", "24.90", "10", "1", "20", "4.482"),
            line(32, "1002", "Škatla za shranjevanje, velika", "5", "7.40", "0", "1", "20", "1.48"),
            line(32, "SERV", "Dostava", "1", "15", "0", "BREZ", "0", "0")};
}

std::vector<store::Row> receiptLines() {
    static const store::LayoutPtr t =
        table("malotemp", {"sif_dok N 10", "datum_dok D", "naz_ar C 30", "kolicina N 19 3", "mpcena N 19 2",
                           "znesek N 19 2", "vrsta1 C 50", "vrsta2 C 50", "vrsta3 C 50", "davcni_zav N 1",
                           "gotovina N 19 2", "cek N 19 2", "kartica N 19 2", "bon N 19 2", "naz_up C 20",
                           "stopnja_da N 5 2", "davek N 19 2", "sif_de C 3", "tecaj_de N 20 10"});
    auto line = [&](const char* name, const char* qty, const char* price, const char* amount,
                    const char* cash, const char* rate, const char* vat) {
        // Unlike on the invoice, davek is the VAT contained in the whole line: 2.10 at 19 % holds
        // 2.10 * 19 / 119 = 0.34.
        return row(t, {Decimal(5), QDate(2024, 3, 8), QString(name), dec(qty), dec(price), dec(amount),
                       QString(), QString(), QString("ID številka:"), Decimal(1), dec(cash), Decimal(),
                       Decimal(), Decimal(), QString("Ana"), dec(rate), dec(vat), QString(), Decimal()});
    };
    // The amounts add up to 7.89. The cash of 20 stands on the first line only, so summing that
    // column still gives 20.
    return {line("Kruh polbeli", "1", "2.10", "2.10", "20", "19", "0.34"),
            line("Mleko 3,5 %", "2", "1.15", "2.30", "0", "8", "0.17"),
            line("Jajca, 10 kosov", "1", "3.49", "3.49", "0", "19", "0.56")};
}

std::vector<store::Row> labelQueue(const QStringList& codes) {
    static const store::LayoutPtr t =
        table("nalepke", {"sif_ar C 13", "naz_ar C 30", "em_ar C 3", "mpcena_ar N 19 2"});
    // One row for each code, in the order given and with repeats kept, so the number of labels
    // equals the number of codes.
    std::vector<store::Row> rows;
    for (const QString& c : codes)
        rows.push_back(row(t, {c, QString("Čokoladni žele %1").arg(c), QString("kos"), dec("1234.5")}));
    return rows;
}

std::vector<store::Row> partners() {
    static const store::LayoutPtr t =
        table("part", {"sif_pp C 10", "naz_pp C 30", "naz1_pp C 50", "naz2_pp C 50", "nas_pp C 30",
                       "posta_pp N 4", "kraj_pp C 20"});
    // The first partner has a second name line and the other leaves it empty. related() knows P1
    // but has no part row for P2.
    return {row(t, {QString("P1"), QString("Kmetijska zadruga Šentjur"), QString("z.o.o."), QString(),
                    QString("Cesta leona Dobrotinška 3"), Decimal(3230), QString("Šentjur")}),
            row(t, {QString("P2"), QString("Čebelarstvo Žagar"), QString(), QString(), QString("Gorenjska 7"),
                    Decimal(4260), QString("Bled")})};
}

Related related() {
    static const store::LayoutPtr poda =
        table("poda", {"naz_po C 30", "nas_po C 30", "posta_po C 10", "kraj_po C 20", "davcna_st C 20",
                       "maticna_sr C 13", "tel_st C 15", "zr_po C 30"});
    static const store::LayoutPtr arti =
        table("arti", {"sif_ar C 13", "naz_ar C 30", "em_ar C 3", "sif_gr C 4"});
    static const store::LayoutPtr grup = table("grup", {"sif_gr C 4", "naz_gr C 30"});
    static const store::LayoutPtr racu =
        table("racu", {"sif_dok N 10", "datum_dok D", "sif_pp C 10", "sif_va C 4", "sif_nar C 20",
                       "datum_nar D", "opombe M", "sif_up C 4", "pariteta C 20", "znesek N 19 2"});
    static const store::LayoutPtr part =
        table("part", {"sif_pp C 10", "naz_pp C 30", "naz1_pp C 50", "nas_pp C 30", "posta_pp N 4",
                       "kraj_pp C 20", "davcna_st C 20", "naz_pl_pp C 30", "naz1_pl_pp C 50",
                       "nas_pl_pp C 30", "posta_pl_pp N 4", "kraj_pl_pp C 20", "davcni_zav L"});
    static const store::LayoutPtr deen = table("deen", {"sif_de C 3", "tecaj_de N 19 10"});
    // Captures nothing: the layouts are statics, so the function stays usable after related() has
    // returned.
    return [](const QString& rel, const store::Value& key) -> std::optional<store::Row> {
        // The relation name is tested first because std::get throws when the key is of another
        // kind. For this relation the key must be text, and for racu below a Decimal.
        if (rel == "eur" && std::get<QString>(key) == "EUR")
            return row(deen, {QString("EUR"), dec("239.64")});
        // Answers before any look at the key, so the settings are found with whatever key a layout
        // gives.
        if (rel == "poda")
            return row(poda,
                       {QString("Trgovina Žužek d.o.o."), QString("Šmartinska cesta 12"), QString("1000"),
                        QString("Ljubljana"), QString("SI12345678"), QString("1234567000"),
                        QString("01 234 56 78"), QString("SI56 0201 0001 2345 678")});
        if (rel == "racu" && std::get<Decimal>(key) == Decimal(17))
            return row(racu,
                       {Decimal(17), QDate(2024, 3, 8), QString("P1"), QString("30"), QString(), QDate(),
                        QString("Blago ostane last prodajalca do celotnega plačila. Reklamacije sprejemamo v "
                                "osmih dneh po prejemu blaga, pozneje jih ne moremo več upoštevati."),
                        QString("0001"), QString("FCA"), dec("137.27")});
        if (rel == "part" && std::get<QString>(key) == "P1")
            return row(part,
                       {QString("P1"), QString("Kmetijska zadruga Šentjur"), QString(),
                        QString("Cesta Leona Dobrotinška 3"), Decimal(3230), QString("Šentjur"),
                        QString("87654321"), QString(), QString(), QString(), Decimal(), QString(), true});
        // Past this point the key is text, which the std::get below relies on. A number that
        // matched nothing above ends here as no row.
        if (!std::holds_alternative<QString>(key)) return std::nullopt;
        const QString k = std::get<QString>(key);
        // Any code that is not empty has an article, but its sif_gr is empty, so a group looked up
        // through that row finds nothing.
        if (rel == "arti" && !k.isEmpty())
            return row(arti, {k, QString("Artikel ") + k, QString("kos"), QString()});
        if (rel == "grup" && !k.isEmpty()) return row(grup, {k, QString("Skupina ") + k});
        return std::nullopt;
    };
}

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    const QString path = QDir(dir.path()).filePath(name);
    // The file is closed, and so flushed, when `f` goes out of scope, so the caller can read it as
    // soon as it has the path. An existing file of that name is replaced.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write a test file");
    f.write(text);
    return path;
}

Finder shippedOnly() {
    return Finder();
}

std::unique_ptr<Definition> shipped(const QString& name) {
    // A Finder without folders, so no layout written by a test can stand in for the shipped one.
    return loadLayout(name, Finder());
}

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // Waits up to a minute. A program that cannot be started ends here too, since the wait then
    // returns false. Only standard output reaches the caller, not the exit code.
    if (!p.waitForFinished(60000)) throw std::runtime_error("a reader did not finish");
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace zop::report::test
