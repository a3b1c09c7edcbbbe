#include "windows/masterdata/siarti.h"

#include "books/masterdata/articles.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "ui/review_grid.h"
#include "windows/masterdata/picture_frame.h"

#include <QCheckBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

namespace zop::windows::masterdata {

namespace col = zop::col;
using ui::ReviewColumn;

namespace {

void switchOn(ui::Lookup& l, bool on) {
    l.box().setEnabled(on);
    l.button().setEnabled(on);
}

} // namespace

Siarti::Siarti(books::Station& station)
    : CodeListWindow(station, QStringLiteral("siarti"), tables::arti, QStringLiteral("naz_ar"))
    , nekaja_(std::make_shared<store::Value>(QString()))
    , group1Value_(std::make_shared<store::Value>(QString()))
    , group2Value_(std::make_shared<store::Value>(QString()))
    , groups_(&workspace().open(tables::grup).orderBy(QStringLiteral("sif_gr"))) {
    // The price list's article bounds are the run's, and start blank with every article window.
    station.bounds().sif_ar1 = station.bounds().sif_ar2 = QString(13, QLatin1Char(' '));
    entryPage();
    internetPage();
    // The review is for choosing an article: on in the browse state, off while one is edited.
    ui::keepOutOfStates(&review());
    reviewWith({{"Šifra", col::sif_ar},
                {"Naziv", col::naz_ar},
                {"EM", col::em_ar},
                {"Zaloga", col::sta_ar},
                {"Nabavna cena", col::ncena_ar},
                {"Prodajna cena", col::pcena_ar},
                {"Stopnja davka", col::sif_da},
                {"Minimalna količina", col::min_ar},
                {"Skladišče", col::skl_ar}});
    prints_ = &printsBy(QStringLiteral("naz_ar"),
                        {{QStringLiteral("Izpis cenika"), QStringLiteral("CENIK")},
                         {QStringLiteral("Izpis artiklov"), QStringLiteral("ARTI")},
                         {QStringLiteral("Izpis minimalne zaloge"), QStringLiteral("ARTIMINI"), true}});
    pricePage();
    opened();
}

Siarti::~Siarti() = default;

// The window opens in the browse state with the code boxes, "Izberi barvo" and the two print pages
// on; from the first Save or Undo on they follow the states like any control.
void Siarti::showEvent(QShowEvent* e) {
    CodeListWindow::showEvent(e);
    if (shownOnce_) return;
    shownOnce_ = true;
    if (editing()) return;
    switchOn(*code_, true);
    switchOn(*webCode_, true);
    colour_->setEnabled(true);
    for (QWidget* page : {prints_, prices_page_})
        for (QWidget* w : page->findChildren<QWidget*>())
            w->setEnabled(true);
}

void Siarti::refresh() {
    const bool on = !rows().atEnd();
    *nekaja_ = on ? rows()[col::sif_ar] : QString();
    setWindowTitle(on ? rows()[col::naz_ar].trimmed() : QString());
    CodeListWindow::refresh();
    stocked(on && rows()[col::skl_ar]);
    showPictures();
    const int r = on ? rows()[col::barva_ar_r].toInt64() : 255,
              g = on ? rows()[col::barva_ar_g].toInt64() : 255,
              b = on ? rows()[col::barva_ar_b].toInt64() : 255;
    patch_->setStyleSheet(
        QStringLiteral("background-color: rgb(%1, %2, %3); border: 1px solid gray;").arg(r).arg(g).arg(b));
}

// The code boxes only find and create: an article found becomes current; a code the list lacks
// may become a new article, which is edited at once.
bool Siarti::takeCode(const books::Hit& hit) {
    if (hit.how != books::Hit::NotFound) {
        rows().goTo(hit.table.row().recno());
        return true;
    }
    if (hit.code.trimmed().isEmpty() ||
        !prompter().yes(QStringLiteral("Dodajanje"), QStringLiteral("Želiš dodati zapis ?"), Answer::Yes)) {
        rows().toEnd();
        return true;
    }
    const QString code = hit.code.left(13);
    rows().append([&](store::Row& r) {
        r.set(col::sif_ar, code);
        r.set(col::veljaven_ar, true); // a new article is active and stocked
        r.set(col::skl_ar, true);
    });
    distoolbar();
    review().setEnabled(false);
    switchOn(*code_, false); // the code of an article never changes here
    return true;
}

// Choosing a group, or passing through its list, gives the article the group's web discount; the
// web price follows unless the article is on offer.
bool Siarti::groupChosen() {
    if (rows().atEnd()) return true;
    Decimal discount;
    if (groups_->find(store::Value(rows()[col::sif_gr]))) discount = (*groups_)[col::popust_gr];
    rows().edit([&](store::Row& r) { books::takeGroupDiscount(r, discount); });
    refresh();
    return true;
}

void Siarti::new_() {
    refresh();
    switchOn(*code_, true);
    switchOn(*webCode_, true);
    pages().setCurrentIndex(0);
    awaitCode(code_->box());
}

void Siarti::uredi() {
    if (rows().atEnd()) return;
    distoolbar();
    review().setEnabled(false);
}

// Every article held changed is checked before anything is written, the current one first; a
// fault shows that article with the cursor in the field it concerns.
bool Siarti::checked() {
    if (rows().atEnd()) {
        prompter().error(QStringLiteral("Šifra artikla je obvezen podatek"));
        pages().setCurrentIndex(0);
        code_->box().setFocus();
        return false;
    }
    std::optional<books::ArticleFault> fault = books::articleFault(rows().row());
    std::int64_t at = 0;
    if (!fault)
        rows().forEachHeld([&](const store::Row& r) {
            if (fault) return;
            fault = books::articleFault(r);
            at = r.recno();
        });
    if (!fault) return true;
    if (at) {
        rows().goTo(at);
        refresh();
    }
    prompter().error(fault->message);
    pages().setCurrentIndex(0);
    QWidget* w = fault->field == books::ArticleFault::Code      ? static_cast<QWidget*>(&code_->box())
                 : fault->field == books::ArticleFault::TaxCode ? static_cast<QWidget*>(tax_)
                                                                : static_cast<QWidget*>(group_);
    w->setFocus();
    return false;
}

bool Siarti::save() {
    if (!CodeListWindow::save()) return false;
    toBrowseState();
    return true;
}

bool Siarti::undo() {
    CodeListWindow::undo();
    toBrowseState();
    return true;
}

void Siarti::toBrowseState() {
    review().setEnabled(true);
}

std::vector<store::Row> Siarti::priceListRows() {
    const books::PriceListBounds bounds{station().bounds().sif_ar1, station().bounds().sif_ar2,
                                        std::get<QString>(*group1Value_), std::get<QString>(*group2Value_)};
    std::vector<store::Row> out;
    rows().forEach([&](const store::Row& r) {
        if (books::inPriceList(r, bounds)) out.push_back(r);
    });
    return out;
}

} // namespace zop::windows::masterdata
