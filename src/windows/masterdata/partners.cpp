/*
 * Edits the business partners on pages that share one set of rows: the data page, the review and
 * the envelope list all follow the same current partner and order. A code typed in the code box
 * goes to findOrAdd(), which ends on the found partner, on a newly written one, or on none. The
 * code box and the review stay outside the window's usual two states; codeBoxOn() switches them
 * together, off while a partner is edited and on again after a save or an undo. Since changes are
 * written at once, save() mainly checks the current partner and closes the edit state.
 */
#include "windows/masterdata/partners.h"

#include "books/lookup.h"
#include "books/masterdata/partners.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/prompt.h"
#include "report/layout.h"
#include "store/cursor.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "ui/preview_print.h"
#include "ui/review_grid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zop::windows::masterdata {

namespace col = zop::col;
using ui::Binding;

namespace {

// The sectors "Tip PP" offers: the name is shown, the code stored.
std::vector<ui::ListBox::Item> sectors() {
    // Code first, name second: the pair 11 and "Nefinančne družbe" becomes an item that stores 11
    // and shows the name. The list keeps this order, so 1311 stands before 131.
    const char* list[][2] = {{"11", "Nefinančne družbe"},
                             {"121", "Centralna banka"},
                             {"122", "Druge finančne inštitucije"},
                             {"123", "Drugi finančni posredniki razen skladov"},
                             {"124", "Pomožni finančni posredniki"},
                             {"125", "Zavarovalnice in pokojninski skladi"},
                             {"1311", "Enote centralne države"},
                             {"131", "Enote lokalne države"}};
    std::vector<ui::ListBox::Item> out;
    for (auto& s : list)
        out.push_back({QString::fromUtf8(s[0]), {QString::fromUtf8(s[1])}});
    return out;
}

} // namespace

// The order of the calls matters. refresh() uses envelopes_ without a check, so envelopePage() has
// to come before anything that may refresh the window. The code box and the review are out of the
// two states, so their starting state is set by hand in the last line.
Sipart::Sipart(books::Station& station)
    : CodeListWindow(station, QStringLiteral("sipart"), tables::part, QStringLiteral("sif_pp"),
                     Writes::AtOnce)
    , nekaj_(std::make_shared<store::Value>(QString())) {
    supplierBlock();
    nextColumn();
    payerBlock();
    reviewWith({{"Sif_pp", col::sif_pp},
                {"Naz_pp", col::naz_pp},
                {"Nas_pp", col::nas_pp},
                {"Posta_pp", col::posta_pp},
                {"Kraj_pp", col::kraj_pp},
                {"Naz_pl_pp", col::naz_pl_pp},
                {"Nas_pl_pp", col::nas_pl_pp},
                {"Posta_pl_pp", col::posta_pl_pp},
                {"Kraj_pl_pp", col::kraj_pl_pp},
                {"Izjava_pp", col::izjava_pp},
                {"Datum_izj", col::datum_izj},
                {"Opombe_pp", col::opombe_pp},
                {"Sif_va", col::sif_va},
                {"Kredit_pp", col::kredit_pp},
                {"Placano_pp", col::placano_pp},
                {"Rabat", col::rabat},
                {"Tel_pp", col::tel_pp},
                {"Fax_pp", col::fax_pp},
                {"Kon_os_pp", col::kon_os_pp},
                {"Email", col::email},
                {"Www", col::www}});
    // The review is for browsing: on in the browse state, off in the edit state.
    ui::keepOutOfStates(&review());
    // The print page follows the two states as the other pages do.
    printsBy(QStringLiteral("naz_pp"), {{QStringLiteral("Izpis"), QStringLiteral("PART")}});
    askForLayoutAs(QStringLiteral("Poročilo"));
    envelopePage();
    opened();
    codeBoxOn(true);
}

// "Poštna številka in kraj": the post code and the town on one line.
void Sipart::postAndTown(NumberCol postCode, TextCol town) {
    // Two fields bound to their own columns, set in one holder widget so that they count as a
    // single entry. The supplier and the payer block both use it, each with its own pair of
    // columns.
    auto& post = field<ui::NumberBox>(Binding::column(rows(), postCode));
    post.mask(QStringLiteral("9999"));
    post.setFixedWidth(ui::widthFor(&post, 5));
    auto& name = field<ui::TextBox>(Binding::column(rows(), town));
    name.setFixedWidth(ui::widthFor(&name, 21));
    auto* place = new QWidget;
    auto* line = new QHBoxLayout(place);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(&post);
    line->addWidget(&name);
    entry(QStringLiteral("Poštna številka in kraj"), *place);
}

void Sipart::supplierBlock() {
    // The box edits nekaj_ and not sif_pp. With changes written at once, a box bound to the column
    // would put a code typed for a search into the current partner's key.
    code_ = &ui::isci_pp(*this, Binding::text(nekaj_, 10));
    code_->dodaj().valid([this](const books::Hit& hit) { return findOrAdd(hit); });
    ui::keepOutOfStates(code_); // on in the browse state, off in the edit state
    entry(QStringLiteral("Šifra "), *code_);
    // Kept because findOrAdd() sends the focus here once a partner has been added.
    name_ = &text(QStringLiteral("Naziv"), col::naz_pp);
    text({}, col::naz1_pp);
    text({}, col::naz2_pp);
    text(QStringLiteral("Naslov"), col::nas_pp);
    postAndTown(col::posta_pp, col::kraj_pp);
    text(QStringLiteral("Telefon"), col::tel_pp);
    text(QStringLiteral("Fax"), col::fax_pp);
    text(QStringLiteral("Kontaktna oseba"), col::kon_os_pp);
    text(QStringLiteral("ID številka"), col::davcna_st).setMaxLength(16);
    text(QStringLiteral("Matična številka"), col::maticna_st).setMaxLength(16);
    check(QStringLiteral("Davčni zavezanec"), col::davcni_zav);
    text(QStringLiteral("Žiro račun "), col::ziro_pp);
}

void Sipart::payerBlock() {
    copy_ = new QPushButton(QStringLiteral("Kopiraj"));
    copy_->setAutoDefault(false);
    connect(copy_, &QPushButton::clicked, this, [this] {
        // Without a current partner there is no row to copy within. Otherwise the copy is made
        // inside rows().edit(), and the refresh brings the new payer data into the fields and the
        // envelope list.
        if (rows().atEnd()) return;
        rows().edit([](store::Row& r) { books::copySupplierToPayer(r); });
        refresh();
    });
    entry({}, *copy_, QStringLiteral("Prekopiraj podatke o dobavitelju"));
    heading(QStringLiteral("PODATKI O PLAČNIKU"));
    text(QStringLiteral("Naziv"), col::naz_pl_pp);
    text({}, col::naz1_pl_pp);
    text({}, col::naz2_pl_pp);
    text(QStringLiteral("Naslov"), col::nas_pl_pp);
    postAndTown(col::posta_pl_pp, col::kraj_pl_pp);
    heading({});
    term_ = &field<ui::ListBox>(Binding::column(rows(), col::sif_va));
    term_->rowsOf(station(), tables::valu, QStringLiteral("sif_va"), QStringLiteral("sif_va"),
                  {QStringLiteral("sif_va"), QStringLiteral("naz_va"), QStringLiteral("dni_va")});
    term_->setObjectName(QStringLiteral("sif_va"));
    entry(QStringLiteral("Privzeta šifra valute"), *term_);
    number(QStringLiteral("Privzet rabat v %"), col::rabat, QStringLiteral("999.99"));
    number(QStringLiteral("Dovoljeni kredit"), col::kredit_pp, QStringLiteral("9,999,999,999,999,999.99"));
    auto& sector = field<ui::ListBox>(Binding::column(rows(), col::tip_pp));
    sector.items(sectors());
    sector.setObjectName(QStringLiteral("tip_pp"));
    entry(QStringLiteral("Tip PP"), sector);
    auto& notes = field<ui::MemoBox>(Binding::column(rows(), col::opombe_pp));
    // Four lines of text and 12 pixels over: with a font height of 16 the box is 4 * 16 + 12 = 76
    // pixels high.
    notes.setFixedSize(ui::widthFor(&notes, 51), notes.fontMetrics().height() * 4 + 12);
    entry(QStringLiteral("Opombe"), notes);
}

void Sipart::envelopePage() {
    // The grid runs over the window's own rows(), so ordering it from a header reorders the
    // partners for the other pages too.
    envelopes_ = new ui::Grid(rows());
    envelopes_->setObjectName(QStringLiteral("kuverte"));
    auto ordered = [this](const char* order) {
        // The inner function keeps the bare pointer until a header is clicked, long after this
        // method has ended. That holds for the string literals passed below; text from a temporary
        // buffer would be gone by then.
        return [this, order] { orderBy(QString::fromLatin1(order)); };
    };
    envelopes_->column(QStringLiteral("Šifra"), col::sif_pp).headerClicked = ordered("sif_pp");
    envelopes_->column(QStringLiteral("Naziv"), col::naz_pp).headerClicked = ordered("naz_pp");
    envelopes_->column(QStringLiteral("Naslov"), col::nas_pp).headerClicked = ordered("nas_pp");
    envelopes_->column(QStringLiteral("Pošta"), col::posta_pp);
    envelopes_->column(QStringLiteral("Mesto"), col::kraj_pp).headerClicked = ordered("kraj_pp");
    auto& account = envelopes_->column(QString(), col::ziro_pp);
    account.editable = true;
    // A click on this header turns the marks over instead of sorting. The change goes through the
    // connection and not through rows(), so the refresh is needed to show it.
    account.headerClicked = [this] {
        books::invertEnvelopeMarks(station().connection());
        refresh();
    };
    envelopes_->column(QStringLiteral("Izbira_pp"), col::izbira_pp).editable = true;
    auto* show = new QPushButton(QStringLiteral("Pregled"));
    auto* print = new QPushButton(QStringLiteral("Tisk"));
    for (QPushButton* b : {show, print})
        b->setAutoDefault(false);
    connect(show, &QPushButton::clicked, this, [this] { printEnvelopes(false); });
    connect(print, &QPushButton::clicked, this, [this] { printEnvelopes(true); });
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(envelopes_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(show);
    buttons->addWidget(print);
    layout->addLayout(buttons);
    pages().addTab(page, QStringLiteral("Kuverte"));
}

// Both buttons come here and differ only in the last step, print or preview. A cancelled dialog or
// an empty file name ends the call before a partner is looked at.
void Sipart::printEnvelopes(bool toPrinter) {
    Prompt p;
    p.kind = Prompt::OpenFile;
    p.title = QStringLiteral("Kuverte");
    p.filter = QStringLiteral("Poročila (*.frx)");
    p.start = report::Finder::shipped();
    const Reply chosen = prompter().ask(p);
    if (!chosen || chosen.value.isEmpty()) return;
    // Only partners with izbira_pp set are taken, wherever the current one stands. With none
    // marked, the report is still asked for, over an empty list.
    std::vector<store::Row> marked;
    rows().forEach([&](const store::Row& r) {
        if (r[col::izbira_pp]) marked.push_back(r);
    });
    withReport(chosen.value, std::move(marked), [&](const report::Report& r) {
        if (toPrinter)
            ui::printWithDialog(r, station().printDialog, this);
        else
            ui::preview(r, prompter(), station().printDialog, this);
    });
}

// The partners in another order, the current one staying current.
void Sipart::orderBy(const QString& order) {
    // Zero stands for "no current partner", in which case there is nothing to return to. With
    // record 7 current, the order changes and goTo(7) makes the same partner current again at its
    // new place.
    const std::int64_t at = rows().atEnd() ? 0 : rows().recno();
    rows().orderBy(order);
    if (at) rows().goTo(at);
    refresh();
}

// Returns true on each path; the outcome shows in where rows() stands afterwards. A found code
// goes to its record, an empty or refused one to the end, and an accepted one to the appended
// partner with the edit state on.
bool Sipart::findOrAdd(const books::Hit& hit) {
    const QString code = hit.code.trimmed();
    // By its record: the partners may stand in another order (the envelope page's), not by code.
    if (hit.how == books::Hit::Found) {
        rows().goTo(hit.table.row().recno());
        return true;
    }
    // An empty code is never offered; a code not added leaves the window on no partner.
    if (code.isEmpty() ||
        !prompter().yes(QStringLiteral("Dodajanje"), QStringLiteral("Želiš dodati zapis ?"), Answer::Yes)) {
        rows().toEnd();
        return true;
    }
    // Written at once: the partner exists from this answer on, whatever the clerk does next.
    rows().append([&](store::Row& r) { r.set(col::sif_pp, code); });
    distoolbar();
    // The code box goes off before the focus is set: Qt takes the focus away from a widget that is
    // disabled, and the clerk should go on in the name.
    codeBoxOn(false);
    name_->widget()->setFocus();
    return true;
}

// The one place that switches these two, which keepOutOfStates() has taken out of the usual
// switching. A method that enters or leaves the edit state has to call it, or the box stays as it
// was.
void Sipart::codeBoxOn(bool on) {
    code_->setEnabled(on);
    review().setEnabled(on);
}

void Sipart::refresh() {
    // With no current partner the box's value and the title go empty and no column is read. The
    // envelope list is reloaded last, as it shows the same rows.
    const bool on = !rows().atEnd();
    *nekaj_ = on ? rows()[col::sif_pp] : QString();
    setWindowTitle(on ? rows()[col::naz_pp] : QString());
    CodeListWindow::refresh();
    envelopes_->reload();
}

// The proposal goes into the code box; leaving the box with it adds the partner.
void Sipart::new_() {
    // The box is enabled first, since a disabled widget cannot take the focus. refresh() sets
    // nekaj_ back to the current partner's code, so the proposal is stored after it and then
    // loaded into the box; the other way round it would be lost.
    codeBoxOn(true);
    code_->box().setFocus(Qt::OtherFocusReason);
    const QString next = books::nextPartnerCode(rows());
    refresh();
    *nekaj_ = next;
    code_->box().load();
    proposeCode(code_->box());
}

void Sipart::uredi() {
    CodeListWindow::uredi();
    // Asks for the state instead of assuming it: if the base class did not enter the edit state,
    // the code box stays usable.
    if (editing()) codeBoxOn(false);
}

// Checks the current partner only, first the code and then the payment term. The first page is
// brought up before the focus is set, because the clerk may be saving from another one, such as
// the envelopes.
bool Sipart::save() {
    if (!rows().atEnd() && rows()[col::sif_pp].trimmed().isEmpty()) {
        prompter().error(QStringLiteral("Šifra je obvezna"));
        pages().setCurrentIndex(0);
        code_->box().setFocus();
        return false;
    }
    if (!rows().atEnd() && rows()[col::sif_va].trimmed().isEmpty()) {
        prompter().error(QStringLiteral("Šifra valute je obvezna"));
        pages().setCurrentIndex(0);
        term_->setFocus();
        return false;
    }
    // When the base save fails, the code box stays as it is and the edit can go on.
    if (!CodeListWindow::save()) return false;
    codeBoxOn(true);
    return true;
}

// Every change is written already: Undo only leaves the edit state.
bool Sipart::undo() {
    // The base class's answer is not used: the method reports success and gives the code box and
    // the review back.
    CodeListWindow::undo();
    codeBoxOn(true);
    return true;
}

} // namespace zop::windows::masterdata
