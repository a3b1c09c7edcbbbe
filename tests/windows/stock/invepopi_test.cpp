// The count sheets' window, its bounds typed by keys over a fresh installation; what it prints is
// its own choice of articles, whatever another station writes to INVEPOPI meanwhile.
#include "books/console/firm.h"
#include "books/stock/count_sheets.h"
#include "support/keys.h"
#include "support/shots.h"
#include "windows/stock/invepopi.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace zop::windows::stock {
namespace {

class Sheets : public books::test::FirmTest {
protected:
    void SetUp() override {
        FirmTest::SetUp();
        c->exec(
            "INSERT INTO sifranti.arti (sif_ar, naz_ar, skl_ar, veljaven_ar) VALUES ('B1', 'Cekin', 0, 0)");
    }
};

TEST_F(Sheets, PrintTheirOwnArticlesWhateverAnotherStationWritesMeanwhile) {
    Invepopi w(*station);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const char* name : {"sif_ar1", "sif_ar2"}) {
        auto* box = w.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        box->setFocus();
        testing::type(box, QStringLiteral("A2"));
        QTest::keyClick(box, Qt::Key_Return);
    }
    testing::shoot(w, "invepopi");
    const report::Report mine = w.reportOf(report::Medium::Text);
    // Another station's sheets of every article, written between this station's run and its print.
    EXPECT_EQ(books::stock::countSheets(*station, {}, books::stock::SheetOrder::Code).rows.size(), 3u);
    const QString text = mine.text();
    EXPECT_TRUE(text.contains(QStringLiteral("Šivanka")));
    EXPECT_FALSE(text.contains(QStringLiteral("Čaj zeleni")));
    EXPECT_FALSE(text.contains(QStringLiteral("Cekin")));
    EXPECT_TRUE(text.contains(QStringLiteral("Artikel: od A2 do A2"))) << text.toStdString();
}

} // namespace
} // namespace zop::windows::stock
