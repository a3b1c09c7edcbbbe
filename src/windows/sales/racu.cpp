#include "windows/sales/racu.h"

#include "books/documents/sales.h"
#include "books/sales/invoice.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/settings.h"
#include "books/station.h"
#include "core/errhand.h"
#include "core/error.h"
#include "core/prompt.h"
#include "report/layout.h"
#include "store/cursor.h"
#include "store/installation.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "ui/print_run.h"
#include "windows/sales/racuvnos.h"

namespace zop::windows::sales {

namespace col = zop::col;

Racu::Racu(books::Station& station)
    : DocumentWindow(station, QStringLiteral("racu"), books::documents::invoice())
    , decimals_(books::totalDecimals(station.installation().poda())) {
    anyNote_ = &workspace().cursorOver(tables::dobapart);

    auto& customer = partnerField("Šifra kupca", Address::Payer);
    customer_ = &customer;
    // Entering the customer, again too, brings its payment term.
    customer.valid([this](const books::Hit& hit) {
        if (hit.how == books::Hit::Found && !header().atEnd())
            header().set(col::sif_va, hit.table[col::sif_va]);
        return true;
    });
    date("Datum dokumenta", col::datum_dok);
    auto& terms = listField("Šifra valute", col::sif_va);
    terms.rowsOf(station, tables::valu, QStringLiteral("sif_va"), QStringLiteral("sif_va"),
                 {QStringLiteral("sif_va"), QStringLiteral("naz_va"), QStringLiteral("dni_va")});
    auto& seller = userList("Prodajalec");
    numberField("Številka naročilnice", col::sif_nar_n);
    date("Datum naročilnice", col::datum_nar);
    auto& parity = listField("Partiteta", col::pariteta);
    parity
        .items({{QStringLiteral("FCA"), {QStringLiteral("FCA")}},
                {QStringLiteral("EX SHIP"), {QStringLiteral("EX SHIP")}},
                {QStringLiteral("EX"), {QStringLiteral("EX")}}})
        .typed();
    numberField("Neto teža", col::nteza);
    numberField("Bruto teža", col::bteza);
    text("Število kosov", col::stevilo_kosov);
    text("Pakiranje", col::pakiranje);
    memo("Opombe", col::opombe);
    fixedFlag("Prenos v knjigo izdanih računov", col::prenos_ir);
    fixedFlag("Prenos v glavno knjigo", col::prenos_jt);

    showTotals();

    lineColumns({{"Številka dobavnice", col::sif_dok},
                 {"Datum", col::datum_dok},
                 {"Šifra PP", col::sif_pp},
                 {"Davek", col::davek},
                 {"Znesek", col::znesek}});
    lineButton("Dodaj", "Dodaj vrstico", [this] { attach(); });
    lineButton("Briši", "Briši vrstico", [this] { detach(); });
    lineButton("Prenos v IR", {}, [this] {
        handOver(QStringLiteral("prenosir"), col::prenos_ir,
                 QStringLiteral("Račun je že prenesen v knjigo računov"));
    });
    lineButton("Prenos v JT", {}, [this] {
        handOver(QStringLiteral("prenos_jta"), col::prenos_jt,
                 QStringLiteral("Račun je že prenesen v glavno knjigo"));
    });
    lineButton("Dodatno", {}, [this] { dodatno(); });

    require(customer.box(), "Šifra Partnerja je obvezen podatek");
    require(terms, "Šifra Valute je obvezen podatek");
    require(seller, "Šifra prodajalca je obvezna ");
    printWith([] { return QStringLiteral("RACU"); });
    opened();
}

void Racu::new_() {
    DocumentWindow::new_();
    customer_->box().setFocus();
}

// Once posted or handed over, as stored now (a hand-over of this edit included), nothing is
// attached to the invoice or detached from it.
bool Racu::refusedWhenLocked() {
    if (!books::sales::invoiceLocked(station().connection(), number().toInt64())) return false;
    prompter().error(books::documents::invoice().locks.front().message);
    return true;
}

void Racu::attach() {
    if (header().atEnd()) return;
    if (header()[col::sif_pp].trimmed().isEmpty()) {
        prompter().error(QStringLiteral("Šifra Partnerja je obvezen podatek"));
        customer_->box().setFocus();
        return;
    }
    if (refusedWhenLocked()) return;
    Racuvnos(station(), header()[col::sif_pp], number().toInt64(), this).run();
    refresh();
}

void Racu::detach() {
    if (!lineGrid().syncCursor() || notes().atEnd()) return;
    if (refusedWhenLocked()) return;
    detached_.push_back(notes().recno());
    notes().set(col::sif_ra, Decimal(0));
    notes().first();
    refresh();
}

// The notes detached in this edit go back to the invoice, as they still are in the store.
void Racu::keepDetachedNotes() {
    for (std::int64_t recno : detached_)
        if (anyNote_->goTo(recno)) anyNote_->set(col::sif_ra, number());
    detached_.clear();
}

void Racu::handOver(const QString& window, BoolCol flag, const QString& already) {
    if (header().atEnd()) return;
    if (books::sales::invoiceFlag(station().connection(), number().toInt64(), flag)) {
        prompter().error(already);
    } else if (station().openWith) {
        // A hand-over that fails says why; the window shows what stands either way.
        try {
            station().openWith(window, QString::fromStdString(number().toString(0)));
        } catch (const Error& e) {
            ERRHAND(prompter(), e);
        }
    } else {
        throw Error(ErrorCode::General, QStringLiteral("Okno %1 ni na voljo").arg(window), {}, {});
    }
    // What the hand-over read is what the invoice now is: the rest of this edit detaches nothing.
    if (books::sales::invoiceLocked(station().connection(), number().toInt64())) keepDetachedNotes();
    refresh();
}

// Before the total is stored: detachments only while the invoice is still open.
void Racu::beforeSave() {
    if (!detached_.empty() && books::sales::invoiceLocked(station().connection(), number().toInt64()))
        keepDetachedNotes();
    if (!detached_.empty()) header().hold();
}

// A detachment is written only if no station handed the invoice over since it was read.
bool Racu::guardsLocks() const {
    return !detached_.empty();
}

bool Racu::save() {
    if (!DocumentWindow::save()) return false;
    detached_.clear();
    return true;
}

// The notes attached in the undone edit stay, and the stored total follows them.
bool Racu::undo() {
    const std::int64_t invoice = number().toInt64();
    DocumentWindow::undo();
    detached_.clear();
    books::sales::storeInvoiceTotal(station().connection(), invoice, decimals_);
    header().refresh();
    refresh();
    return true;
}

// An invoice neither posted nor handed over gives its notes back with it.
void Racu::deleting() {
    if (header().atEnd() || header()[col::knjizen] || header()[col::prenos_jt] || header()[col::prenos_ir])
        return;
    std::vector<std::int64_t> gone;
    notes().forEach([&](const store::Row& n) { gone.push_back(n.recno()); });
    for (std::int64_t recno : gone)
        if (anyNote_->goTo(recno)) anyNote_->set(col::sif_ra, Decimal(0));
}

void Racu::tisk() {
    print(QStringLiteral("RACU"), true);
}

void Racu::pregled() {
    print(QStringLiteral("RACU"), false);
}

void Racu::dodatno() {
    Prompt p;
    p.kind = Prompt::OpenFile;
    p.title = QStringLiteral(" Poročilo");
    p.filter = QStringLiteral("Poročila (*.frx)");
    p.start = report::Finder::shipped();
    const Reply chosen = prompter().ask(p);
    if (!chosen || chosen.value.isEmpty()) return;
    print(chosen.value, true);
}

// The layout over the stored lines of the invoice's stored notes, the invoice as psif_dok.
// An invoice prints the lines of its delivery notes, note by note.
books::PrintRows Racu::printRows() {
    return books::sales::invoiceLines(station().connection(), number().toInt64());
}

void Racu::print(const QString& layout, bool printer) try {
    if (header().atEnd()) return;
    report::Input in;
    in.variables = {{QStringLiteral("psif_dok"), number()}};
    ui::PrintRun run(station(), layout, printRows(), std::move(in));
    if (printer)
        run.printWithDialog(this);
    else
        run.preview(this);
} catch (const Error& e) {
    if (e.code() != ErrorCode::Cancelled) ERRHAND(prompter(), e);
}

} // namespace zop::windows::sales
