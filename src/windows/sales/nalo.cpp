/*
 * Runs a work order through entry, materials, storing and the hand-over to the ledger. stock_
 * works on the same workspace, header and lines as the window and follows its editing: uredi has
 * it take back what the order moved, undo has it forget that, and save stores through it. These
 * calls belong together, and a new way into or out of editing needs its counterpart there.
 * Materials come from the product's bill or, one at a time, through Nalovnos.
 */
#include "windows/sales/nalo.h"

#include "books/documents/sales.h"
#include "books/sales/invoice.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "core/errhand.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "ui/print_choice.h"
#include "windows/sales/nalovnos.h"

#include <QPushButton>

namespace zop::windows::sales {

namespace col = zop::col;

Nalo::Nalo(books::Station& station)
    : DocumentWindow(station, QStringLiteral("nalo"), books::documents::workOrder())
    , stock_(workspace(), header(), lines()) {
    // A cursor of the window's own for findProduct, ordered by the code it looks up.
    products_ = &workspace().cursorOver(tables::arti).orderBy(QStringLiteral("sif_ar"));
    date_ = &date("Datum dokumenta", col::datum_dok);
    product_ = &articleField("Šifra artikla", col::sif_ar);
    // Every code found, changed or not, a scale label's weighed article too, brings the product's
    // name and a quantity of 1.
    product_->valid([this](const books::Hit& hit) {
        // A code not found is let through here and leaves the name and quantity as they were.
        if (hit.how == books::Hit::NotFound) return true;
        const QString name = hit.table[col::naz_ar];
        header().edit([&](store::Row& h) {
            h.set(col::naz_ar, name);
            h.set(col::kolicina, Decimal(1));
        });
        refresh();
        return true;
    });
    text("Naziv artikla", col::naz_ar);
    quantity_ = &numberField("Količina", col::kolicina);
    quantity_->mask(QStringLiteral("999,999,999,999,999.999"));
    seller_ = &userList("Prodajalec");
    costCentre("Stroškovno mesto");
    memo("Opombe", col::opombe);
    fixedFlag("Prenos v JT", col::prenos_jt);

    lineColumns({{"Šifra", col::sif_ar}, {"Naziv", col::naz_ar}, {"Količina", col::kolicina}});
    lineButton("Dodaj", "Dodaj vrstico", [this] {
        addMaterials();
    }).setShortcut(QKeySequence(QStringLiteral("Alt+D")));
    lineButton("Briši", "Briši vrstico", [this] {
        deleteLine();
    }).setShortcut(QKeySequence(QStringLiteral("Alt+B")));
    lineButton("Prenos v JT", "Prenos v glavno knjigo", [this] { toLedger(); });

    printWith([this] {
        // Only an answer of 1 gives NALO; every other value returned by run falls to NALO2.
        return ui::PrintChoice({QStringLiteral("Nalog s cenami"), QStringLiteral("Nalog brez cen")}, this)
                           .run() == 1
                   ? QStringLiteral("NALO")
                   : QStringLiteral("NALO2");
    });
    opened();
}

void Nalo::newHeader(store::Row& header) {
    header.set(col::datum_dok, station().today());
}

// The stored order goes, not what this edit holds; the flag it sets is no change of this window's,
// so a later Save keeps it.
void Nalo::toLedger() {
    if (header().atEnd()) return;
    const std::int64_t n = number().toInt64();
    // Asks the station's connection for the stored state, so an order already handed over is
    // refused whatever this window shows.
    if (books::sales::workOrderHandedOver(station().connection(), n)) {
        prompter().error(QStringLiteral("Nalog je že prenesen v glavno knjigo"));
    } else if (station().openWith) {
        // An Error from the opened window is shown here, and the rereading below still takes
        // place. Where openWith is not set, the throw further down leaves the method before it.
        try {
            station().openWith(QStringLiteral("prenos_nalojta"), QString::number(n));
        } catch (const Error& e) {
            ERRHAND(prompter(), e);
        }
    } else {
        throw Error(ErrorCode::General, QStringLiteral("Okno prenos_nalojta ni na voljo"), {}, {});
    }
    // Reads the header again so that the transfer flag, set outside this window, appears in its
    // field. This also runs after a refusal or a reported error.
    header().refresh();
    refresh();
}

bool Nalo::findProduct() {
    // The header is tested first, so no code is read from an order that is not there.
    return !header().atEnd() && products_->find(header()[col::sif_ar]);
}

void Nalo::addMaterials() {
    // The bill is offered only while the order has no lines, so its parts cannot be added twice
    // over. If lines exist, the product is not found or not composed, or the answer is No, one
    // line is entered by hand.
    const bool noLines = lines().count() == 0;
    if (noLines && findProduct() && (*products_)[col::sestavljen] &&
        prompter().yes(QStringLiteral("Dodajanje"), QStringLiteral("Artikel ima sestavnico. Jo odprem?"),
                       Answer::Yes)) {
        // The order's number and quantity are the same for all parts: for an order of 5, each part
        // is passed to materialFromBill with times = 5.
        const Decimal number = this->number(), times = header()[col::kolicina];
        store::Cursor& bill = workspace().cursorOver(tables::sest);
        // Earlier conditions are cleared first, so that only the parts of this product are read.
        bill.clearWhere().where(col::sif_ss, store::Condition::Eq, (*products_)[col::sif_ar]);
        std::vector<store::Row> parts;
        // The parts are gathered before the first line is appended, so the bill is not being
        // walked while the order's lines are written.
        bill.forEach([&](const store::Row& r) { parts.push_back(r); });
        for (const store::Row& part : parts)
            lines().append([&](store::Row& l) { books::stock::materialFromBill(l, part, number, times); });
        refresh();
        return;
    }
    addLine([this] { return Nalovnos(*this).run(); });
}

// Editing gives back what the order moved as it is stored once Uredi has read it again; a refused
// Uredi gives back nothing.
void Nalo::uredi() {
    DocumentWindow::uredi();
    if (!editing()) return;
    stock_.takeBack();
    refresh();
    date_->setFocus();
}

bool Nalo::undo() {
    // stock_ drops what it holds from uredi before the base class undoes the edit; its answer is
    // the one returned.
    stock_.forget();
    return DocumentWindow::undo();
}

// Reads the header without testing for its end, so the caller has to do that first. The needs are
// reported in the order listed, one at a time: with both product and quantity missing, only the
// product is named and gets the focus.
bool Nalo::headerComplete() {
    struct Need {
        bool missing;
        const char* message;
        QWidget* focus;
    } needs[] = {
        {header()[col::sif_ar].trimmed().isEmpty(), "Šifra Artikla je obvezen podatek", &product_->box()},
        {header()[col::sif_up].trimmed().isEmpty(), "Šifra prodajalca je obvezen podatek", seller_},
        {header()[col::kolicina].isZero(), "Količina je obvezen podatek", quantity_},
    };
    for (const Need& n : needs)
        if (n.missing) {
            prompter().error(QString::fromUtf8(n.message));
            n.focus->setFocus();
            return false;
        }
    return true;
}

bool Nalo::save() {
    // The end test has to stand on the left, since headerComplete reads the header's columns.
    if (header().atEnd() || !headerComplete()) return false;
    // Told once the store is free again: nobody waits on a message box.
    const books::stock::WorkOrderStock::Outcome out = stock_.save();
    for (const QString& message : out.told)
        prompter().error(message);
    // Messages are shown whether or not the order was saved, but the toolbar changes only after a
    // save. A refused save leaves it as it was, and the fields are refreshed either way.
    if (out.saved) enatoolbar();
    refresh();
    return out.saved;
}

} // namespace zop::windows::sales
