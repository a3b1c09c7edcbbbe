// Feeds arbitrary bytes to the layout reader as a layout file, and runs what it accepts over a few
// rows, as plain text and on paper. Every outcome but a zop::Error is a fault.
#include "core/error.h"
#include "report/layout.h"
#include "report/output.h"

#include <QGuiApplication>
#include <cstdint>
#include <map>

namespace {

using namespace zop;

// Qt allows one application object per process and the fuzzer enters many times, so the object is
// a static built on the first call. It keeps referring to argc and argv, which are static for that
// reason. The platform is set before the constructor runs, because that is where Qt picks it.
QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "layout_fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

// A table whose columns are written in `names` ("sif_ar C", "cena N", ...), with values made up for
// each kind, so that the shipped layouts, as seeds, run through.
store::Row made(const char* table, const char* names, int i) {
    std::vector<store::Column> columns;
    std::vector<store::Value> values;
    // Each piece is a name, one space and a kind letter: "cena N" gives p[0] = "cena" and k = 'N'.
    // A piece without a letter would make p[1] an index out of range.
    for (const QString& c : QString::fromLatin1(names).split(QLatin1Char(','))) {
        const QStringList p = c.trimmed().split(QLatin1Char(' '));
        const QChar k = p[1][0];
        store::Column col{p[0],
                          k == 'N'   ? Kind::Numeric
                          : k == 'D' ? Kind::Date
                          : k == 'L' ? Kind::Logical
                                     : Kind::Char,
                          k == 'N' ? 19 : 8, k == 'N' ? 2 : 0};
        columns.push_back(col);
        // For "cena", row 0 holds 15.04, row 6 holds 0.04 and row 7 holds -2.46, so a run meets
        // both signs. Every fifth row has a null date. Text carries i / 3, so three rows in a row
        // share a value and a group has more than one line.
        if (k == 'N')
            values.emplace_back(Decimal::fromScaled(1500 - i * 250 + p[0].size(), 2));
        else if (k == 'D')
            values.emplace_back(i % 5 ? QDate(2024, 1, 1).addDays(i * 9) : QDate());
        else if (k == 'L')
            values.emplace_back(i % 2 == 0);
        else
            values.emplace_back(QStringLiteral("%1 %2 č").arg(p[0]).arg(i / 3).left(30));
    }
    static std::map<QString, store::LayoutPtr> layouts;
    // The first call for a table name fixes its layout, and the columns built by later calls are
    // dropped. One name must therefore go with one column list, or values and columns no longer
    // match.
    store::LayoutPtr& l = layouts[QString::fromLatin1(table)];
    if (!l) l = std::make_shared<store::Layout>(QString::fromLatin1(table), std::move(columns));
    return store::Row(l, i + 1, std::move(values));
}

const char* const lineColumns = "tip_dok C, sif_dok N, sif_sm C, sif_pp C, sif_ar C, naz_ar C, cena N, "
                                "prejem N, izdaja N, datum_dok D, sif_gr C,"
                                "kolicina N, rabat N, stopnja_da N, sif_da C, mpcena N, znesek N, vrsta1 C, "
                                "vrsta2 C, vrsta3 C, davcni_zav N,"
                                "gotovina N, cek N, kartica N, bon N, em_ar C, mpcena_ar N, naz_pp C, "
                                "naz1_pp C, nas_pp C, posta_pp N, kraj_pp C,"
                                "sta_ar N, povcena_ar N, skl_ar L, opombe C";
const char* const relatedColumns = "naz_ar C, em_ar C, naz_gr C, naz_po C, nas_po C, posta_po C, kraj_po C, "
                                   "davcna_st C, maticna_sr C, tel_st C,"
                                   "zr_po C, sif_pp C, naz_pp C, naz1_pp C, nas_pp C, posta_pp N, kraj_pp C, "
                                   "datum_dok D, sif_va C, sif_nar C,"
                                   "datum_nar D, opombe C, sif_up C";

const report::RowVector& rows() {
    // Built once and kept, since Input takes only a pointer to it.
    static const report::RowVector r([] {
        std::vector<store::Row> v;
        for (int i = 0; i < 12; ++i)
            v.push_back(made("vrstice", lineColumns, i));
        return v;
    }());
    return r;
}

std::optional<store::Row> related(const QString& relation, const store::Value&) {
    // Gives a layout a way to reach a missing related row. Any other relation name finds a row,
    // whatever the key.
    if (relation == QLatin1String("nothing")) return std::nullopt;
    return made("povezane", relatedColumns, 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    application();
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    report::Input in;
    in.rows = &rows();
    in.related = related;
    in.variables = {{QStringLiteral("psif_dok"), Decimal(17)}, {QStringLiteral("datum1"), QDate(2024, 1, 1)}};
    in.bounds = {QStringLiteral("Datum: od 1. 01. 2024")};
    // An odd input length asks for totals only, so both modes get exercised.
    in.totalsOnly = size % 2;
    try {
        const report::Finder shipped;
        // Each Report takes a parsed layout of its own, hence the second parse below. An Error
        // here skips the paper run as well.
        report::Report plain(report::parseLayout(text, QStringLiteral("fuzz.frx"), shipped), in,
                             report::Medium::Text);
        plain.text();
        report::Report paper(report::parseLayout(text, QStringLiteral("fuzz.frx"), shipped), in);
        report::pageImage(paper, paper.pageCount() - 1, 12);
    } catch (const zop::Error&) {
    }
    return 0;
}
