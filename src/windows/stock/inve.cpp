#include "windows/stock/inve.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/settings.h"
#include "books/station.h"
#include "books/stock/count_line.h"
#include "books/stock/live_stock.h"
#include "store/cursor.h"
#include "store/installation.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "windows/stock/invevnos.h"

#include <QEvent>

namespace zop::windows::stock {

namespace col = zop::col;

namespace {

// A click on a display that has no action of its own.
class Clicked : public QObject {
public:
    Clicked(QObject* parent, std::function<void()> action)
        : QObject(parent)
        , action_(std::move(action)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) action_();
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

Inve::Inve(books::Station& station)
    : DocumentWindow(station, QStringLiteral("inve"), tables::invepart, tables::invearti,
                     QStringLiteral("INVE"), QStringLiteral("Inventura št. ")) {
    date("Datum dokumenta", col::datum_dok);
    auto& centre = costCentre("Šifra stroškovnega mesta");
    auto& seller = userList("Prodajalec");
    text("Komisija član 1", col::komisija1);
    text("Komsija član 2", col::komsija2);
    text("Komisija član 3", col::komisija3);
    memo("Opombe", col::opombe);
    auto& sum = total("Znesek SKUPAJ", [this] { return counted(); });
    sum.setToolTip(QStringLiteral("Klikni za osvežitev"));
    sum.installEventFilter(new Clicked(&sum, [this] { refresh(); }));

    auto shown = [](const char* heading, NumberCol c, const char* mask) {
        return ui::GridColumnSpec(
            heading, [c](const store::Row& l) { return store::Value(l[c]); }, mask);
    };
    lineColumns({{"Šifra", col::sif_ar},
                 {"Naziv", col::naz_ar},
                 shown("Dejansko stanje", col::prejem, "999,999,999,999.999"),
                 shown("Knjižno stanje", col::izdaja, "999,999,999,999.999"),
                 shown("Davek", col::davek, "999,999,999.9999"), // per unit, as in the line window
                 shown("Cena", col::cena, "999,999,999,999.99")});
    lineGrid().onActivated = [this] { editLine(); };
    lineButton("Dodaj", "Dodaj vrstico", [this] { addLine([this] { return Invevnos(*this).run(); }); });
    lineButton("Briši", "Briši vrstico", [this] { deleteLine(); });

    require(centre, "Šifra Stroškovnega mesta je obvezen podatek");
    require(seller, "Šifra prodajalca je obvezen podatek");
    printWith([] { return QStringLiteral("inve"); });
    opened();
}

Decimal Inve::counted() const {
    return books::stock::countTotal(lines().sum(col::znesek),
                                    books::totalDecimals(station().installation().poda()));
}

void Inve::editLine() {
    if (!editing() || !lineGrid().syncCursor() || lines().atEnd()) return;
    {
        store::Workspace::Savepoint line = workspace().savepoint();
        // The article as stored now, so that a code entered again reads what is on hand now.
        article().refresh();
        takeBack(lines().row());
        if (Invevnos(*this).run())
            line.release();
        else
            line.rollback();
    }
    refresh();
}

// A stocked article gets back the quantity the line's difference moved.
void Inve::takeBack(const store::Row& line) {
    if (article().atEnd() || !article()[col::skl_ar]) return;
    article().edit([&](store::Row& a) { books::stock::issue(a, line[col::prejem] - line[col::izdaja]); });
}

void Inve::beforeSave() {
    header().set(col::znesek, counted());
}

store::SavePlan Inve::savePlan() const {
    store::SavePlan plan;
    plan.order = {QStringLiteral("invearti"), QStringLiteral("arti"), QStringLiteral("invepart")};
    return plan;
}

} // namespace zop::windows::stock
