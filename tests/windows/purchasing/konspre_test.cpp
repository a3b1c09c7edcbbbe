// The consignment review over a fresh installation: two suppliers by name, one with two
// consignment receipts and one with none, and a receipt of a code the partner list lacks.
#include "books/console/firm.h"
#include "books/schema/columns.h"
#include "report/report.h"
#include "store/cursor.h"
#include "support/keys.h"
#include "support/shots.h"
#include "ui/grid.h"
#include "ui/lookup.h"
#include "ui/preview_print.h"
#include "ui/print_run.h"
#include "windows/purchasing/konsiz.h"
#include "windows/purchasing/konspre.h"
#include "windows/window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace zop::windows::purchasing {
namespace {

using ui::Op;
namespace col = zop::col;

class ConsignmentReview : public testing::WindowFixture<Konspre> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        c->exec("INSERT INTO sifranti.part (sif_pp, naz_pp) VALUES ('Z9', 'Zora'), ('A5', 'Ana d.o.o.')");
        c->exec("INSERT INTO konspart (sif_dok, sif_pp, datum_dok, prevzel, znesek) VALUES "
                "(1, 'A5', '2026-03-02', 'Mojca', 10000), (2, 'Z8', '2026-03-05', '', 5000), "
                "(3, 'A5', '2026-04-01', '', 0)");
        c->exec("INSERT INTO konsarti (sif_dok, sif_ar, naz_ar, kolicina, cena, znesek) VALUES "
                "(1, 'A1', 'Prvi', 2000, 5000, 10000), (2, 'A2', 'Drugi', 1000, 5000, 5000), "
                "(3, 'A1', 'Vzeto', 0, 5000, 0)");
        open(1000, 600);
    }
    QString column(ui::Grid& g, int column) {
        QStringList out;
        for (int r = 0; r < g.model()->rowCount(); ++r)
            out << g.model()->index(r, column).data().toString().trimmed();
        return out.join(QLatin1Char(' '));
    }
    QString printed() { return w->reportOf(QStringLiteral("konsizdo"), report::Medium::Text).text(); }
};

// The toolbar walks the partners by name, those without consignment too; the lines follow the
// receipt under the cursor; the print holds the partner's receipts, a line taken in whole too.
TEST_F(ConsignmentReview, MovesByPartnerNameAndPrintsThePartnersReceipts) {
    EXPECT_EQ(w->windowTitle(), "Pregled konsignacije");
    EXPECT_TRUE(w->partnerCode().code().trimmed().isEmpty()) << "the code of the partner shown is not put in";
    EXPECT_EQ(column(w->documentGrid(), 0), "1 3");
    EXPECT_EQ(w->documentGrid().model()->index(0, 4).data().toString().trimmed(), "Mojca");
    EXPECT_EQ(column(w->lineGrid(), 1), "Prvi");
    w->documentGrid().setCurrentIndex(w->documentGrid().model()->index(1, 0));
    QApplication::processEvents();
    EXPECT_EQ(column(w->lineGrid(), 1), "Vzeto");
    testing::shoot(*w, "konspre");
    const QString ana = printed();
    EXPECT_TRUE(ana.contains(QLatin1String("Prvi")) && ana.contains(QLatin1String("Vzeto")))
        << ana.toStdString();
    EXPECT_FALSE(ana.contains(QLatin1String("Drugi")));
    EXPECT_FALSE(w->supplies(Op::Pregled));

    static_cast<ui::ZopForm&>(*w).run(Op::Next); // Zora: no consignment
    EXPECT_EQ(w->documentGrid().model()->rowCount(), 0);
    EXPECT_EQ(w->lineGrid().model()->rowCount(), 0);
    EXPECT_FALSE(printed().contains(QLatin1String("Prvi")));
    EXPECT_TRUE(w->partnerCode().code().trimmed().isEmpty());
}

// A code typed moves to its partner; one the list lacks leaves the review on no partner.
TEST_F(ConsignmentReview, ACodeTypedMovesToItsPartnerOrToNone) {
    static_cast<ui::ZopForm&>(*w).run(Op::Last);
    typeCode(QStringLiteral("A5"));
    EXPECT_EQ(column(w->documentGrid(), 0), "1 3");
    typeCode(QStringLiteral("Z8"));
    EXPECT_EQ(w->documentGrid().model()->rowCount(), 0);
    EXPECT_EQ(w->lineGrid().model()->rowCount(), 0);
    EXPECT_EQ(w->partnerCode().code().trimmed(), "Z8");
    EXPECT_TRUE(prompts.done());
}

// "Izpis Konsignacije": each order option prints its own layout over the consignment lines, in
// that order and a receipt's lines in theirs.
TEST_F(ConsignmentReview, IzpisKonsignacijePrintsEachOrderOnItsLayout) {
    c->exec("UPDATE konspart SET sif_pp = 'Z9' WHERE sif_dok = 2");
    c->exec("INSERT INTO konsarti (sif_dok, sif_ar, naz_ar, kolicina, cena, znesek) VALUES "
            "(1, 'A0', 'Zadnji', 1000, 100, 100)");
    Konsiz w(*station);
    w.show();
    testing::shoot(w, "konsiz");
    const auto dialog = station->printDialog;
    station->printDialog = [](QPrinter&, QWidget*) { return false; };
    auto run = [&](const char* order) {
        for (QRadioButton* b : w.findChildren<QRadioButton*>())
            if (b->text() == QString::fromUtf8(order)) b->click();
        w.button(QStringLiteral("Natisni"))->click();
        QStringList got{w.lastRun()->report().layout().title};
        for (std::int64_t i = 0; i < w.lastRun()->rows().size(); ++i)
            got << w.lastRun()->rows().at(i)[col::naz_ar].trimmed();
        return got.join(QStringLiteral(", "));
    };
    EXPECT_EQ(run("Urejeno po artiklih"), "Konsignacija po artiklih, Zadnji, Prvi, Vzeto, Drugi");
    EXPECT_EQ(run("po poslovnih partnerjih"),
              "Konsignacija po poslovnih partnerjih, Prvi, Zadnji, Vzeto, Drugi");
    EXPECT_EQ(run("po dokumentih"), "Konsignacija po dokumentih, Prvi, Zadnji, Drugi, Vzeto");
    station->printDialog = dialog;
}

} // namespace
} // namespace zop::windows::purchasing
