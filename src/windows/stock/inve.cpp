/*
 * Lays out the inventory count on the shared document window: the heading fields, the grid of
 * lines, the buttons and the obligatory fields. New lines and opened ones both go through the line
 * window Invevnos, whose answer decides whether the line stays. Opening an existing line works
 * under a savepoint, because its stock effect is taken back before the window appears.
 */
#include "windows/stock/inve.h"

#include "books/documents/stock.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/cursor.h"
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
    // The parent owns the filter, so it lasts as long as the display it watches.
    Clicked(QObject* parent, std::function<void()> action)
        : QObject(parent)
        , action_(std::move(action)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) action_();
        // The event is only observed; the display still gets it.
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

Inve::Inve(books::Station& station)
    : DocumentWindow(station, QStringLiteral("inve"), books::documents::inventoryCount()) {
    date("Datum dokumenta", col::datum_dok);
    auto& centre = costCentre("Šifra stroškovnega mesta");
    auto& seller = userList("Prodajalec");
    text("Komisija član 1", col::komisija1);
    text("Komsija član 2", col::komsija2);
    text("Komisija član 3", col::komisija3);
    memo("Opombe", col::opombe);
    // There must be at least one total, as the first one is taken unasked.
    ui::NumberBox& sum = *showTotals().front();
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

void Inve::editLine() {
    // Only while the document is being edited, and only with the grid's row made the current line.
    if (!editing() || !lineGrid().syncCursor() || lines().atEnd()) return;
    {
        // Covers both the taking back and the window's changes. Say the books held 10 and 12 were
        // counted: the stock stands at 12, goes back to 10 while the line is open, and a rollback
        // makes it 12 again.
        store::Workspace::Savepoint line = workspace().savepoint();
        // The article as stored now, so that a code entered again reads what is on hand now.
        article().refresh();
        // Before the window opens, or a code entered again would read a book quantity that already
        // includes this line's difference.
        takeBackLine(lines().row());
        if (Invevnos(*this).run())
            line.release();
        else
            line.rollback();
    }
    refresh();
}

} // namespace zop::windows::stock
