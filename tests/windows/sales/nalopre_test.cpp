// The reviews of work and service orders and "Izpis Delovnih Nalogov" over a few stored orders:
// two work orders with materials, one without, and two service orders stored out of number order.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "store/cursor.h"
#include "support/keys.h"
#include "support/print_dialog.h"
#include "support/shots.h"
#include "ui/grid.h"
#include "ui/preview.h"
#include "ui/preview_print.h"
#include "windows/sales/naloiz.h"
#include "windows/sales/nalopre.h"

#include <QApplication>
#include <QTimer>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zop::windows::sales {
namespace {

using ui::Op;
namespace col = zop::col;

class OrderReviews : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        c->exec("INSERT INTO dobaproi (sif_dok, datum_dok, sif_ar, naz_ar, kolicina, cena, znesek, sif_up, "
                "sif_sm) "
                "VALUES (1, '2026-03-02', 'P1', 'Omara', 10000, 2500, 25000, '2', '1'), "
                "(2, '2026-03-05', 'P2', 'Miza', 1000, 0, 0, '1', '1'), "
                "(3, '2026-04-01', 'P2', 'Miza', 2000, 1500, 3000, '2', '2')");
        c->exec("INSERT INTO prevproi (sif_dok, sif_ar, naz_ar, kolicina, cena) VALUES "
                "(1, 'M1', 'Plošča', 2000, 10000), (1, 'M2', 'Vijak', 1000, 5000), (3, 'M2', 'Vijak', 6000, "
                "500)");
        c->exec("INSERT INTO servpart (sif_dok, datum_dok, kon_oseba, telefon, zakljucen) VALUES "
                "(5, '2026-03-01', 'Ana', '041 111 222', 1), (3, '2026-03-02', 'Bor', '', 0)");
        c->exec("INSERT INTO servarti (sif_dok, sif_ar, naz_ar, kolicina, cena, mpcena) VALUES "
                "(3, 'S1', 'Popravilo', 1000, 10000, 11900)");
    }
    static QStringList keys(const books::PrintRows& rows) {
        QStringList out;
        const int number = rows.layout->indexOf(QStringLiteral("sif_dok"));
        const int code = rows.layout->indexOf(QStringLiteral("sif_ar"));
        for (const store::Row& r : rows.rows)
            out << QString::fromStdString(std::get<Decimal>(r.value(number)).toString(0)) + '/' +
                       std::get<QString>(r.value(code));
        return out;
    }
};

// One order at a time, its lines below; "Tiskaj" prints the current order alone.
TEST_F(OrderReviews, TheReviewsPageOrdersAndPrintTheCurrentOne) {
    Nalopre work(*station);
    work.resize(800, 500);
    work.show();
    EXPECT_EQ(work.windowTitle(), "Pregled delovnih nalogov");
    EXPECT_EQ(work.findChild<QLineEdit*>(QStringLiteral("znesek"))->text(), "250,00");
    EXPECT_EQ(work.lines().count(), 2);
    EXPECT_EQ(keys(work.printRows()), (QStringList{"1/P1", "1/P1"})); // the product's code
    testing::shoot(work, "nalopre");
    EXPECT_FALSE(work.supplies(Op::New));
    EXPECT_FALSE(work.supplies(Op::Pregled));
    EXPECT_FALSE(work.supplies(Op::Delete));
    work.run(Op::Next);
    EXPECT_EQ(work.number(), Decimal(2));
    EXPECT_EQ(work.lines().count(), 0); // no materials: an empty grid and nothing in the view
    EXPECT_TRUE(work.printRows().rows.empty());

    Servpre service(*station);
    service.resize(800, 500);
    service.show();
    EXPECT_EQ(service.number(), Decimal(5)); // as stored, not by number
    EXPECT_EQ(service.lines().count(), 0);
    EXPECT_TRUE(service.printRows().rows.empty());
    service.run(Op::Next);
    EXPECT_EQ(service.number(), Decimal(3));
    EXPECT_EQ(keys(service.printRows()), (QStringList{"3/S1"}));
    testing::shoot(service, "servpre");
}

// The report's bounds: no partner, group or order choice, no chart; an order without materials
// does not appear.
TEST_F(OrderReviews, IzpisDelovnihNalogovTakesItsBoundsAndLeavesOutOrdersWithoutMaterials) {
    Naloiz w(*station);
    for (const char* off : {"sif_pp1", "sif_pp2", "sif_gr1", "urejeno_1"})
        EXPECT_FALSE(w.findChild<QWidget*>(QString::fromLatin1(off))->isEnabled()) << off;
    EXPECT_FALSE(w.button(QStringLiteral("Graf po mesecih"))->isEnabled());
    const QString all = w.reportOf(QStringLiteral("NALOIZDO"), report::Medium::Text).text();
    EXPECT_TRUE(all.contains("Nalog 1") && all.contains("Nalog 3")) << all.toStdString();
    EXPECT_FALSE(all.contains("Nalog 2")) << all.toStdString();

    auto* user = w.findChild<QWidget*>(QStringLiteral("sif_up1"));
    ASSERT_TRUE(user && user->isEnabled());
    auto* from = w.findChild<QLineEdit*>(QStringLiteral("sif_dok1"));
    from->setFocus();
    testing::type(from, QStringLiteral("3"));
    QTest::keyClick(from, Qt::Key_Return);
    const QString third = w.reportOf(QStringLiteral("NALOIZDO"), report::Medium::Text).text();
    EXPECT_FALSE(third.contains("Nalog 1"));
    EXPECT_TRUE(third.contains("Nalog 3"));
}

// "Natisni" chooses the printer first and then shows the preview, also when the choice is cancelled.
TEST_F(OrderReviews, NatisniOfTheWorkOrderReportChoosesThePrinterAndShowsThePreview) {
    Naloiz w(*station);
    for (bool chosen : {false, true}) {
        int dialogs = 0;
        bool previewed = false;
        const testing::PrintDialogAnswered counted(*station, [&](QPrinter&, QWidget*) {
            ++dialogs;
            return chosen;
        });
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<ui::PreviewDialog*>(QApplication::activeModalWidget())) {
                previewed = dialogs == 1;
                d->reject();
            }
        });
        w.button(QStringLiteral("Natisni"))->click();
        EXPECT_EQ(dialogs, 1) << chosen;
        EXPECT_TRUE(previewed) << chosen;
    }
}

} // namespace
} // namespace zop::windows::sales
