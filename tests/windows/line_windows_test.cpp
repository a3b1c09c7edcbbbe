// What every document's line window does with a scale label, driven by keys: the line takes the
// weighed article, by that article's own code, with the name and the figures the window copies.
#include "books/schema/columns.h"
#include "store/cursor.h"
#include "ui/boxes.h"
#include "ui/line_window.h"
#include "ui/lookup.h"
#include "windows/purchasing/naro.h"
#include "windows/purchasing/prev.h"
#include "windows/sales/doba.h"
#include "windows/sales/nalo.h"
#include "windows/stock/inve.h"
#include "windows/window_fixture.h"

namespace zop::windows {
namespace {

namespace col = zop::col;

template <class W> class ScaleLabel : public testing::WindowFixture<W> {};

using Documents = ::testing::Types<purchasing::Prev, purchasing::Naro, sales::Doba, sales::Nalo, stock::Inve>;
TYPED_TEST_SUITE(ScaleLabel, Documents);

TYPED_TEST(ScaleLabel, TheLineTakesTheWeighedArticle) {
    this->c->exec(
        "INSERT INTO sifranti.arti (sif_ar, naz_ar, mpcena_ar, pcena_ar, povcena_ar, sta_ar, skl_ar, "
        "sif_da, vnos_teze, veljaven_ar) VALUES ('2100003', 'Banane', 26200, 22000, 15000, 34764, 1, "
        "'1', 1, 1)");
    this->open();
    this->w->run(ui::Op::New);
    QString box, code, name;
    this->template lineAdded<ui::LineWindow>(
        this->w->button(QStringLiteral("Dodaj")), [&](ui::LineWindow& d) {
            testing::enter(&d.code().box(), QStringLiteral("2100003010704"));
            box = d.code().box().text();
            code = d.line()[col::sif_ar];
            name = d.line()[col::naz_ar];
            EXPECT_FALSE(d.article().atEnd());
        });
    EXPECT_TRUE(this->prompts.done());
    EXPECT_EQ(box, QStringLiteral("2100003"));
    EXPECT_EQ(code, QStringLiteral("2100003"));
    EXPECT_EQ(name, QStringLiteral("Banane"));
}

} // namespace
} // namespace zop::windows
