// Printing: copies, a printer that fails, and the PDF that stands in when no printer is installed.
#include "core/error.h"
#include "fixture.h"
#include "report/output.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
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
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has printers";
    const QString path = printTo(invoice(), "Blagajna", 2, dir.path());
    EXPECT_EQ(QFileInfo(path).dir(), QDir(dir.path()));
    EXPECT_TRUE(path.endsWith(".pdf"));
    EXPECT_TRUE(run("pdftotext", {"-layout", path, "-"}).contains("ZA PLAČILO"));
}

} // namespace
} // namespace zop::report::test
