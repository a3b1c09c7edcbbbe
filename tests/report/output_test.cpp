// Printing: copies, a printer that fails, and the PDF that stands in when no printer is installed.
#include "core/error.h"
#include "fixture.h"
#include "report/output.h"

#include <QDir>
#include <QPaintEngine>
#include <QPainter>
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

namespace zop::report::test {
namespace {

// A device that keeps the texts drawn as text (the path that cuts a text too wide with "…").
class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size, int dpi)
        : size_(size)
        , dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    QStringList texts() const { return engine_.texts; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }

private:
    struct Engine : QPaintEngine {
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawLines(const QLineF*, int) override {}
        void drawTextItem(const QPointF&, const QTextItem& t) override { texts << t.text(); }
        Type type() const override { return User; }
        QStringList texts;
    };
    QSize size_;
    int dpi_;
    mutable Engine engine_;
};

// Codes and names that fill their columns exactly are drawn whole on a screen too, where rounded
// glyphs come out a little wider than on paper.
TEST(Preview, AColumnFilledExactlyIsNotCutOnAScreen) {
    const store::LayoutPtr t = table("t", {"sif_ar C 13", "naz_ar C 30"});
    RowVector rows({row(t, {QString("3831020001400"), QString("KEMIČNI SVINČNIK MODER DOMAČI")}),
                    row(t, {QString("3838888888888"), QString("NOGAVICE BOMBAŽ 3 PARI DOMAČI")})});
    QTemporaryDir dir;
    const QString layout = write(dir, "kode.frx",
                                 "title = \"Kode\"\n"
                                 "columns = [{ title = \"Šifra\", value = \"sif_ar\" }, "
                                 "{ title = \"Naziv\", value = \"naz_ar\" }]\n");
    Input in;
    in.rows = &rows;
    const Report r(loadLayout(layout, Finder()), in);
    // The preview's zooms on a screen of 96 dpi.
    const int dpi = 96;
    for (double zoom : {0.5, 0.64, 0.8, 1.0, 1.25, 1.56, 2.0}) {
        const double dpm = zoom * dpi / 25.4;
        const QSizeF mm = r.pageSize(0);
        TextRecorder device(QSize(int(mm.width() * dpm), int(mm.height() * dpm)), dpi);
        QPainter p(&device);
        r.paint(0, p, dpm);
        p.end();
        for (const QString& text : device.texts())
            EXPECT_FALSE(text.contains(QChar(0x2026))) << zoom << ": " << text.toStdString();
    }
}

} // namespace
} // namespace zop::report::test
