// Every shipped layout runs over the sample firm as its designer shows it, so that a layout with a
// column, variable or related field its table lacks fails here; and what that run rests on.
#include "books/printing/row_sources.h"
#include "books/printing/sample_run.h"
#include "books/sales/invoice.h"
#include "books/schema/columns.h"
#include "report/layout.h"
#include "report/output.h"
#include "sample_firm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zop::books::printing::test {
namespace {

SampleRun sampleRun() {
    SampleFirm& f = sampleFirm();
    return SampleRun(*f.installation, f.data, *f.connection, QDate(2026, 3, 2));
}

// Runs the layout in `path` on paper, every page drawn, and as plain text; the fault, or nothing.
QString fault(const QString& path, const report::Finder& finder = report::Finder()) {
    SampleRun run = sampleRun();
    try {
        auto def = report::loadLayout(path, finder);
        const report::Input in = run.input(*def);
        if (in.rows->size() == 0) return QStringLiteral("no rows");
        report::Report paper(std::move(def), in);
        for (int p = 0; p < paper.pageCount(); ++p) {
            QImage page(300, 400, QImage::Format_RGB32);
            QPainter painter(&page);
            paper.paint(p, painter, 1);
        }
        // To look at: ZOP_SHOTS=folder gets every shipped layout as a PDF.
        // The first and last page also as the preview draws them on a screen of 96 dpi.
        if (const QString shots = qEnvironmentVariable("ZOP_SHOTS"); !shots.isEmpty()) {
            const QString base = QDir(shots).filePath(QFileInfo(path).completeBaseName());
            report::writePdf(paper, base + ".pdf");
            const double dpm = 96 / 25.4;
            for (int p : {0, paper.pageCount() - 1}) {
                const QSizeF mm = paper.pageSize(p);
                QImage page(int(mm.width() * dpm), int(mm.height() * dpm), QImage::Format_RGB32);
                page.fill(Qt::white);
                QPainter painter(&page);
                paper.paint(p, painter, dpm);
                painter.end();
                page.save(base + QStringLiteral("-screen-%1.png").arg(p + 1));
            }
        }
        report::Report text(report::loadLayout(path, finder), in, report::Medium::Text);
        if (text.text().trimmed().isEmpty()) return QStringLiteral("no text");
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

TEST(ShippedLayouts, EveryOneRunsOverTheSampleFirmAndEveryOneIsReached) {
    const QDir shipped(report::Finder::shipped());
    QStringList pieces, withoutSource;
    int run = 0;
    for (const QString& name : shipped.entryList({"*.frx"})) {
        const QString path = shipped.absoluteFilePath(name);
        auto def = report::loadLayout(path, report::Finder());
        pieces << def->includes;
        if (def->origin.table.isEmpty()) {
            withoutSource << path;
            continue;
        }
        EXPECT_EQ(fault(path).toStdString(), "") << name.toStdString();
        ++run;
    }
    // A piece runs through the layouts that include it; any other layout must say its source.
    for (const QString& path : withoutSource)
        EXPECT_TRUE(pieces.contains(path)) << path.toStdString() << " says no source and nothing includes it";
    EXPECT_GE(run, 6);
}

// The purchasing and stock prints give the sample firm's article names (30 characters) room enough:
// no name is cut short on paper.
TEST(ShippedLayouts, ThePurchasingPrintsCutNoName) {
    const QDir shipped(report::Finder::shipped());
    for (const char* name : {"PREVPLAC", "PREVIZAR", "PREVIZPP", "PREVIZDO", "naro", "NAROIZDO", "naroiz",
                             "KONS", "KONSIZOD", "konsizar", "konsizpp", "konsizdo", "ZACE", "ZACE2", "NIVE",
                             // the count, its sheets and the live stock
                             "inve", "invepopi", "sklasta", "sklasta_gr", "sklasta_ar"}) {
        SCOPED_TRACE(name);
        const QString path = shipped.absoluteFilePath(QString::fromLatin1(name) + ".frx");
        SampleRun run = sampleRun();
        auto def = report::loadLayout(path, report::Finder());
        const report::Input in = run.input(*def);
        report::Report paper(std::move(def), in);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
        report::writePdf(paper, pdf);
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(reader.waitForFinished(30000));
        const QString text = QString::fromUtf8(reader.readAllStandardOutput());
        ASSERT_FALSE(text.trimmed().isEmpty());
        EXPECT_FALSE(text.contains(QChar(0x2026))) << text.left(2000).toStdString();
    }
}

// A price shows its column's decimals, not the ten its table keeps (the exchange rates alone print
// all of theirs); a loan says who took it only when someone did.
TEST(ShippedLayouts, NoPriceShowsTheTenDecimalsItIsKeptWith) {
    const QDir shipped(report::Finder::shipped());
    const QRegularExpression tenDecimals(QStringLiteral("\\d,\\d{5,}"));
    for (const QString& name : shipped.entryList({"*.frx"})) {
        if (name.compare(QLatin1String("deen.frx"), Qt::CaseInsensitive) == 0) continue;
        auto def = report::loadLayout(shipped.absoluteFilePath(name), report::Finder());
        if (def->origin.table.isEmpty()) continue;
        SampleRun run = sampleRun();
        const report::Input in = run.input(*def);
        const QString text = report::Report(std::move(def), in, report::Medium::Text).text();
        EXPECT_FALSE(text.contains(tenDecimals)) << name.toStdString() << "\n"
                                                 << text.left(3000).toStdString();
        if (name == QLatin1String("reveizdo.frx")) {
            EXPECT_TRUE(text.contains(QLatin1String("prevzel: "))) << text.left(2000).toStdString();
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("prevzel *\\n"))));
        }
    }
}

// The same run catches what a later layout could get wrong.
TEST(ShippedLayouts, AWrongColumnVariableOrRelatedFieldFailsWithItsLine) {
    struct Case {
        const char* what;
        const char* layout;
        int line;
    } cases[] = {
        {"a column the table lacks", "source = \"arti\"\ncolumns = [\n { value = \"naz_arr\" },\n]\n", 3},
        {"a variable not declared", "source = \"dobaarti\"\ncolumns = [{ value = \"psif_dok\" }]\n", 2},
        {"a field the related table lacks",
         "source = \"dobaarti\"\nrelated = { arti = \"sif_ar\" }\ndetail = \"{arti.naz_arr}\"\n", 3},
        {"a field of a related row that is not there",
         "source = \"temp\"\nrelated = { inv = { key = \"sif_dok\", table = \"invepart\" } }\n"
         "detail = \"{inv.komisija9}\"\n",
         3},
        {"a table that is nowhere", "title = \"x\"\nsource = \"artikli\"\ndetail = \"x\"\n", 2},
        {"a relation to a table that is nowhere",
         "source = \"arti\"\nrelated = { grupa = \"sif_gr\" }\n"
         "detail = \"{grupa.naz_gr}\"\n",
         2},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.frx");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.layout);
        f.close();
        EXPECT_TRUE(fault(path).startsWith(QStringLiteral("%1, vrstica %2: ").arg(path).arg(c.line)))
            << c.what << ": " << fault(path).toStdString();
    }
}

TEST(SampleRun, GivesTheFirmsRowsOrMadeUpOnesOfTheRightColumnsAndTheDeclaredVariables) {
    SampleRun run = sampleRun();
    auto lines = report::parseLayout("source = \"dobaarti\"\ndetail = \"x\"\n", "a.frx", report::Finder());
    const report::Input a = run.input(*lines);
    EXPECT_EQ(a.rows->size(), SampleRun::rowLimit);
    EXPECT_FALSE(a.rows->at(0)[col::sif_ar].isEmpty());

    // The movement table is made by the stock engine, which the sample has not run.
    auto moves = report::parseLayout(
        "[source]\ntable = \"temp\"\nvariables = { datum1 = 2026-01-01, psif_dok = 7 }\n[[columns]]\nvalue = "
        "\"sif_ar\"\n",
        "b.frx", report::Finder());
    const report::Input m = run.input(*moves);
    ASSERT_GT(m.rows->size(), 0);
    EXPECT_EQ(m.rows->layout()->table(), "temp");
    EXPECT_EQ(m.rows->at(0)[col::sif_ar], "1");
    EXPECT_EQ(m.rows->at(3)[col::sif_ar], "2"); // three rows to a code, so groups have rows
    EXPECT_EQ(m.variables.at("datum1"), store::Value(QDate(2026, 1, 1)));
    EXPECT_EQ(m.variables.at("psif_dok"), store::Value(Decimal(7)));

    // No source: no rows, unless the caller names the table (the label queue).
    auto none = report::parseLayout("detail = \"x\"\n", "c.frx", report::Finder());
    EXPECT_EQ(run.input(*none).rows->size(), 0);
    EXPECT_EQ(run.input(*none, "nalepke").rows->layout()->table(), "nalepke");
}

// A named source reads under the print's bounds, and a layout that names it runs over those rows,
// not over a table of its columns: what each source keeps of its table shows in every row.
TEST(RowSources, ALayoutNamingOneRunsOverTheRowsThePrintReads) {
    const QDate today(2026, 3, 2);
    const std::map<QString, std::function<bool(const store::Row&)>> kept = {
        {"PREVPLAC", [](const store::Row& r) { return !sales::invoicePaid(r); }},
        {"RACUOPOM", [&](const store::Row& r) { return sales::invoiceOverdue(r, today); }},
        {"NAROIZ", [](const store::Row& r) { return r[col::kolicina] > r[col::odprema]; }},
        {"MALOPOPU", [](const store::Row& r) { return !r[col::rabat].isZero(); }},
        {"sklasta", [](const store::Row& r) { return !r[col::sta_ar].isZero(); }},
    };
    store::Connection& c = *sampleFirm().connection;
    for (const QString& name : namedSources()) {
        SCOPED_TRACE(name.toStdString());
        const PrintRows all = readRows(c, name, {Filter(), {}, today});
        Filter none;
        none.passNone();
        EXPECT_TRUE(readRows(c, name, {none, {}, today}).rows.empty());
        auto keep = kept.find(name);
        if (keep == kept.end()) continue;
        ASSERT_FALSE(all.rows.empty());
        SampleRun run = sampleRun();
        const QString layout = QStringLiteral("source = \"%1\"\ndetail = \"x\"\n").arg(name);
        auto def = report::parseLayout(layout.toUtf8(), "a.frx", report::Finder());
        const report::Input in = run.input(*def);
        ASSERT_EQ(in.rows->size(),
                  std::min<std::int64_t>(std::int64_t(all.rows.size()), SampleRun::rowLimit));
        for (std::int64_t i = 0; i < in.rows->size(); ++i)
            EXPECT_TRUE(keep->second(in.rows->at(i))) << i;
    }
}

} // namespace
} // namespace zop::books::printing::test
