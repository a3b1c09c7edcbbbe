// Printing: copies, a printer that fails, and the PDF that stands in when no printer is installed.
#include "core/error.h"
#include "fixture.h"
#include "report/output.h"

#include <QDir>
#include <QPrinter>
#include <gtest/gtest.h>

namespace zop::report::test {
namespace {

class Printing : public ::testing::Test {
protected:
    std::vector<store::Row> lines = invoiceLines();
    RowVector rows{lines};
    QTemporaryDir dir;
    Report invoice() const {
        Input in;
        in.rows = &rows;
        in.related = related();
        in.variables = {{"psif_dok", Decimal(17)}};
        return Report(shipped("racu"), in);
    }
    static int pdfPages(const QString& path) { return int(run("pdftotext", {path, "-"}).count('\f')); }
};

TEST_F(Printing, CopiesToAPrinterThatMakesNoneItself) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("kopije.pdf"));
    printer.setCopyCount(3);
    print(invoice(), printer);
    EXPECT_EQ(pdfPages(dir.filePath("kopije.pdf")), 3);
    EXPECT_TRUE(run("pdftotext", {"-layout", dir.filePath("kopije.pdf"), "-"}).contains("RAČUN ŠT. 17"));
}

TEST_F(Printing, APrinterThatFailsIsReported) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("ni-mape/racun.pdf"));
    try {
        print(invoice(), printer);
        ADD_FAILURE() << "printed into a folder that is not there";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith("Tiskalnik ")) << e.message().toStdString();
    }
}

TEST_F(Printing, WithNoPrinterInstalledThePagesBecomeAPdfInTheDataFolder) {
    // The station sees no printer, whatever printers the machine has.
    const QString path = printTo(invoice(), {}, "Blagajna", 2, dir.path());
    EXPECT_EQ(QFileInfo(path).dir(), QDir(dir.path()));
    EXPECT_TRUE(path.endsWith(".pdf"));
    EXPECT_TRUE(run("pdftotext", {"-layout", path, "-"}).contains("ZA PLAČILO"));
    // Printed again at once, from this station or another of the folder: a file of its own, the
    // first kept.
    const QString again = printTo(invoice(), {}, "Blagajna", 1, dir.path());
    EXPECT_NE(again, path);
    EXPECT_TRUE(QFileInfo::exists(path) && QFileInfo::exists(again));
}

TEST_F(Printing, APrinterTheStationDoesNotSeeIsRefusedAndNothingIsPrinted) {
    try {
        printTo(invoice(), {"Pisarna"}, "Blagajna", 1, dir.path());
        ADD_FAILURE() << "printed on a printer the station does not see";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "Tiskalnika Blagajna ni");
    }
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.pdf"}).isEmpty());
}

// A4 upright and across, the till's roll as long as the receipt, an envelope per partner, a sheet of
// labels: as the PDF gives them to a printer.
TEST_F(Printing, EachLayoutOnItsPaper) {
    struct Paper {
        const char* layout;
        std::vector<store::Row> rows;
        int pages;
        const char* size; // as pdfinfo writes it, in points
    };
    const Paper papers[] = {
        {"racu", invoiceLines(), 1, "595 x 842 pts (A4)"},
        {"skla", stockCards(20), 1, "842 x 595 pts (A4)"},
        {"kuverta", partners(), 2, "624 x 312 pts"},
        {"nalepke", labelQueue({"1001", "1002"}), 1, "595 x 842 pts (A4)"},
    };
    for (const Paper& p : papers) {
        RowVector source(p.rows);
        Input in;
        in.rows = &source;
        in.related = related();
        in.variables = {{"psif_dok", Decimal(17)}};
        const Report r(shipped(p.layout), in);
        const QString pdf = dir.filePath(QString(p.layout) + ".pdf");
        writePdf(r, pdf);
        const QString info = run("pdfinfo", {pdf});
        EXPECT_TRUE(info.contains(QStringLiteral("Pages:           %1\n").arg(p.pages)))
            << p.layout << info.toStdString();
        EXPECT_TRUE(info.contains(QString("Page size:       ") + p.size)) << p.layout << info.toStdString();
    }
    RowVector lines(receiptLines());
    Input in;
    in.rows = &lines;
    in.related = related();
    const Report roll(shipped("malo"), in);
    EXPECT_EQ(roll.pageCount(), 1);
    EXPECT_DOUBLE_EQ(roll.pageSize(0).width(), 80);
    EXPECT_GT(roll.pageSize(0).height(), 60);
    EXPECT_LT(roll.pageSize(0).height(), 150);
}

} // namespace
} // namespace zop::report::test
