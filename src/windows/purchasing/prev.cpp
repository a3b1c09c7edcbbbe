/*
 * Runs the goods receipt window: header, lines, label marks, imports and label printing. Header
 * and line entry go through DocumentWindow, with each new line typed in a Prevvnos. The two
 * imports open a copy window over source lines that are loaded once and kept by this window.
 * Labels take their own path, from the marked lines into a queue that is printed from here.
 * Methods that walk the lines leave the cursor on the first one.
 */
#include "windows/purchasing/prev.h"

#include "books/documents/purchasing.h"
#include "books/purchasing/purchase_line.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/schema/views.h"
#include "books/settings.h"
#include "books/station.h"
#include "books/stock/label_queue.h"
#include "store/cursor.h"
#include "store/installation.h"
#include "store/workspace.h"
#include "store/workspace_table.h"
#include "windows/purchasing/konsprenos.h"
#include "windows/purchasing/naroprenos.h"
#include "windows/purchasing/prevvnos.h"

#include "core/prompt.h"
#include "ui/boxes.h"
#include "ui/copy_window.h"
#include "ui/label_print.h"
#include "ui/list_box.h"
#include "ui/lookup.h"

namespace zop::windows::purchasing {

namespace col = zop::col;

namespace {

// A label mark: ticked in its cell, or flipped on every line by a click on its heading.
ui::GridColumnSpec labelMark(const char* heading, BoolCol mark, std::function<void()> flipAll) {
    // The heading's click handler takes no argument, so the caller binds the column to flip into
    // flipAll.
    ui::GridColumnSpec c(heading, mark);
    c.editable = true;
    c.headerClicked = std::move(flipAll);
    return c;
}

} // namespace

Prev::Prev(books::Station& station)
    : DocumentWindow(station, QStringLiteral("prev"), books::documents::goodsReceipt()) {
    // Follows the partner's sif_va, so terms() stands on the term of the supplier now on the
    // header, or at the end if there is none. dueDate() relies on this.
    terms_ = &workspace().open(tables::valu).orderBy(QStringLiteral("sif_va")).follow(partner(), col::sif_va);
    auto& supplier = partnerField("Šifra dobavitelja");
    auto& centre = costCentre("Šifra stroškovnega mesta");
    auto& receivedBy = userList("Prevzel");
    date("Datum dokumenta", col::datum_dok);
    // The handler only fills an empty due date, so one typed by the clerk survives a later change
    // of the invoice date.
    date("Datum računa", col::datum_racu).onLeave([this] { return dueDate(); });
    text("Številka računa", col::stev_racu);
    date("Datum valute", col::datum_val);
    memo("Opombe", col::opombe);
    fixedFlag("Prenos v glavno knjigo", col::prenos_jt);
    fixedFlag("Prenos v knjigo prejetih računov", col::prenos_pr);

    showTotals();

    lineColumns({{"Šifra", col::sif_ar},
                 {"Naziv", col::naz_ar},
                 {"Količina", col::kolicina},
                 {"Cena", col::cena},
                 {"Rabat", col::rabat},
                 {"Skupaj", [](const store::Row& l) { return store::Value(books::purchasing::netValue(l)); },
                  "999,999,999.99"},
                 {"Davek %", col::stopnja_da},
                 {"MP Cena", col::mpcena},
                 labelMark("1", col::nalepke_1, [this] { flipAll(col::nalepke_1); }),
                 labelMark("M", col::nalepke_m, [this] { flipAll(col::nalepke_m); })});
    lineButton("Dodaj", "Dodaj vrstico", [this] { addLine([this] { return Prevvnos(*this).run(); }); });
    lineButton("Briši", "Briši vrstico", [this] { deleteLine(); });
    lineButton("Nalepke", {}, [this] { labels(); });
    lineButton("Uvozi konsignacijo", {}, [this] { importConsignment(); });
    lineButton("Uvozi naročilo", {}, [this] { importOrder(); });

    require(supplier.box(), "Šifra Partnerja je obvezen podatek");
    require(centre, "Šifra Stroškovnega mesta je obvezen podatek");
    require(receivedBy, "Šifra prodajalca  je obvezen podatek");
    // The mode is looked up when a print asks for the layout, not when the window opens. The
    // station is held by reference and has to outlive this window.
    printWith([&station] {
        return books::retailMode(station.installation().poda()) ? QStringLiteral("PREV")
                                                                : QStringLiteral("PREV2");
    });
    opened();
}

// Defined here, where CopySource is a complete type: the header only declares it, and the
// unique_ptr members need the full type to delete it.
Prev::~Prev() = default;

// Leaving the invoice date: an empty due date becomes the invoice date plus the supplier's term.
bool Prev::dueDate() {
    if (header().atEnd() || !header()[col::datum_val].isNull() || header()[col::datum_racu].isNull())
        return true;
    // A supplier without a payment term gets 0 days, which makes the due date the invoice date
    // itself.
    const int days = terms().atEnd() ? 0 : int(terms()[col::dni_va].toInt64());
    // An invoice of 10 March with a term of 30 days falls due on 9 April.
    header().set(col::datum_val, header()[col::datum_racu].addDays(days));
    refresh();
    return true;
}

// Each line's mark flips by itself: marked lines become unmarked, the others marked.
void Prev::flipAll(BoolCol mark) {
    // Marks on, off, on become off, on, off, and a second click brings them back. With no lines
    // first() is false and nothing is changed.
    for (bool on = lines().first(); on; on = lines().next())
        lines().set(mark, !lines()[mark]);
    lines().first();
    refresh();
}

// Both imports start here, since they copy from this supplier's documents. On a missing or blank
// code it reports the error, puts the focus on the code field if there is one, and returns false.
bool Prev::supplierGiven() {
    if (!header().atEnd() && !header()[col::sif_pp].trimmed().isEmpty()) return true;
    prompter().error(QStringLiteral("Šifra partnerja je obvezna"));
    if (auto* code = findChild<QWidget*>(QStringLiteral("sif_pp"))) code->setFocus();
    return false;
}

// The order lines are opened at the first import and reused by later ones, so a second import sees
// the quantities the first one counted as received. Opening them afresh each time would lose sight
// of changes not yet saved.
void Prev::importOrder() {
    if (!supplierGiven()) return;
    if (!orders_)
        orders_ = std::make_unique<ui::CopySource>(workspace(), books::schema::copyView("NAROIZDO"));
    Naroprenos(*this, *orders_).run();
    refresh();
}

// Works as importOrder() does, with its own source, so held changes to consignment lines and to
// order lines stay apart.
void Prev::importConsignment() {
    if (!supplierGiven()) return;
    if (!consignments_)
        consignments_ = std::make_unique<ui::CopySource>(workspace(), books::schema::copyView("KONSIZDO"));
    Konsprenos(*this, *consignments_).run();
    refresh();
}

// The marked lines go into the shared queue (written at once: Save and Undo leave it), with the
// receipt's number where a label shows a quantity; then the queue is printed and perhaps emptied.
void Prev::labels() {
    // Labels left over from earlier are kept unless the clerk agrees to clear them; the new ones
    // are then added to them and printed together.
    books::stock::LabelQueue queue(station());
    if (queue.count() > 0 &&
        prompter().yes(QStringLiteral("Datoteka nalepk ni prazna"), QStringLiteral("Ali želiš zbrisati ?")))
        queue.clear();
    for (bool on = lines().first(); on; on = lines().next()) {
        const store::Row& l = lines().row();
        // Read inside the loop because the article changes with the line. A line whose article is
        // not found still gets its label, with an empty unit.
        const QString unit = article().atEnd() ? QString() : article()[col::em_ar];
        // How many labels a line gives is left to labelsOfLine(), which reads the marks from the
        // row.
        queue.add(
            {l[col::sif_ar], l[col::naz_ar], unit, l[col::sif_da], number(), l[col::pcena], l[col::mpcena]},
            books::stock::labelsOfLine(l));
    }
    lines().first();
    ui::printLabelQueue(station(), this);
    // Asked after printing, so that a failed print can be repeated from the same queue.
    if (prompter().yes(QStringLiteral("Brisanje"), QStringLiteral("Zbrišem nalepke?"))) queue.clear();
    refresh();
}

} // namespace zop::windows::purchasing
