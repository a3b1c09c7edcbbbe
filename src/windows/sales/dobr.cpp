/*
 * Lays out the note's header, totals and line grid, and sends its lines through two dialogs. dodaj
 * runs the picker and then the correction window on a line being added, while reopen runs the
 * correction window alone on a stored line, under a savepoint of its own. Both do nothing and
 * return false unless the note is being edited.
 */
#include "windows/sales/dobr.h"

#include "books/documents/sales.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "windows/sales/dobrdoda.h"
#include "windows/sales/dobrvnos.h"

#include <QEvent>
#include <QLabel>

namespace zop::windows::sales {

namespace col = zop::col;

namespace {

const QString partnerMissing = QStringLiteral("Šifra Partnerja je obvezen podatek");

// A click on the total shows all three again.
class ClickRefreshes : public QObject {
public:
    // The box is the parent and deletes the filter with itself, so the caller of new keeps no
    // pointer.
    ClickRefreshes(QWidget* box, ui::DocumentWindow& note)
        : QObject(box)
        , note_(note) {}

protected:
    // Returning false lets the click go on to the box, which still handles it as usual.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress) note_.refresh();
        return false;
    }

private:
    ui::DocumentWindow& note_;
};

} // namespace

Dobr::Dobr(books::Station& station)
    : DocumentWindow(station, QStringLiteral("dobr"), books::documents::creditNote()) {
    auto& customer = partnerField("Šifra");
    date("Datum dokumenta", col::datum_dok);
    costCentre("Šifra SM");
    userList("Prodajalec");
    memo("Opombe", col::opombe);

    showTotals();
    // The box is reached through its label's text and buddy, so this has to follow showTotals. If
    // the label were worded differently, nothing would match and the tooltip and the click would
    // be missing without any error.
    for (auto* label : findChildren<QLabel*>())
        if (label->text() == QLatin1String("Razlika") && label->buddy()) {
            label->buddy()->setToolTip(QStringLiteral("Klikni za osvežitev"));
            label->buddy()->installEventFilter(new ClickRefreshes(label->buddy(), *this));
        }

    lineColumns({{"Šifra", col::sif_ar},
                 {"Naziv", col::naz_ar},
                 {"Nova Količina", col::kolicina},
                 {"Nova Cena", col::cena},
                 {"Novi Rabat", col::rabat},
                 {"Stara Količina", col::skolicina},
                 {"Stara Cena", col::scena},
                 {"Stari rabat", col::srabat}});
    lineGrid().onActivated = [this] { reopen(); };
    lineButton("Dodaj", "Dodaj vrstico", [this] { dodaj(); });
    lineButton("Briši", "Briši vrstico", [this] { deleteLine(); });

    require(customer.box(), partnerMissing, QStringLiteral("Stop"));
    printWith([] { return QStringLiteral("DOBR"); });
    opened();
}

bool Dobr::dodaj() {
    if (!editing() || !requiredFilled()) return false;
    const QString partnerCode = header()[col::sif_pp];
    return addLine([this, partnerCode] {
        // The order matters: the correction window works on the values the picker has put in the
        // line. A picker closed without a choice gives false at once and the second window is not
        // opened.
        Dobrdoda picker(*this, partnerCode);
        return picker.run() && Dobrvnos(*this).run();
    });
}

bool Dobr::reopen() {
    if (!editing() || !lineGrid().syncCursor() || lines().atEnd()) return false;
    bool written = false;
    {
        // The correction window edits the line's VAT already in its constructor, so a run that
        // ends without writing needs the rollback even if nothing was typed. The savepoint also
        // covers the article's stock, and it ends with this block, before the grid is refreshed.
        store::Workspace::Savepoint line = workspace().savepoint();
        written = Dobrvnos(*this).run();
        if (written)
            line.release();
        else
            line.rollback();
    }
    refresh();
    return written;
}

void Dobr::newHeader(store::Row& header) {
    header.set(col::datum_dok, station().today());
}

} // namespace zop::windows::sales
