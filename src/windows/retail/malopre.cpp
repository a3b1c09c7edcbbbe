/*
 * Shows the retail journal in a grid and prints from it. One cursor serves the grid, the toolbar
 * and the printing, so the line it stands on decides which receipt copy() fetches and which date
 * dayRows() collects. The buttons and a double click on the receipt number lead to copy();
 * "Pregled" and "Tiskaj" lead to dayReport().
 */
#include "windows/retail/malopre.h"

#include "books/retail/day_close.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/settings.h"
#include "core/errhand.h"
#include "core/error.h"
#include "report/output.h"
#include "store/cursor.h"
#include "store/installation.h"
#include "store/workspace.h"
#include "ui/print_run.h"
#include "ui/review_grid.h"
#include "windows/retail/malo.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace zop::windows::retail {

Malopre::Malopre(books::Station& station, QWidget* parent)
    : ZopForm(station, QStringLiteral("malopre"), parent)
    , journal_(&workspace().openAtOnce(tables::malodnev)) {
    setWindowTitle(QStringLiteral("Pregled računov"));
    setActiveTable(*journal_);
    journal_->last();
    grid_ = new ui::ReviewGrid(*journal_);
    grid_->setObjectName(QStringLiteral("malodnev"));
    ui::keepOutOfStates(grid_); // the buyer lines are typed in the one browse state
    grid_->column(QStringLiteral("Datum"), col::datum_dok);
    // This must stay the second column: eventFilter() knows it by its index, 1.
    grid_->column(QStringLiteral("Št. računa"), col::sif_dok).tip =
        QStringLiteral("Dvoklik za kopijo računa");
    grid_->column(QStringLiteral("Šifra"), col::sif_ar);
    // Fourteen columns on a screen 1366 wide: the long texts in part, the amounts as a till's are.
    grid_->column(QStringLiteral("Naziv"), col::naz_ar, 16);
    grid_->column(QStringLiteral("Količina"), col::kolicina, 9);
    grid_->column(QStringLiteral("Cena"), col::mpcena, 10);
    grid_->column(QStringLiteral("Popust"), col::rabat);
    grid_->column(QStringLiteral("Davek"), col::davek, 9);
    grid_->column(QStringLiteral("Znesek"), col::znesek, 10);
    grid_->column(QStringLiteral("Šifra"), col::sif_da);
    grid_->column(QStringLiteral("Davek"), col::stopnja_da);
    // The caption takes its digit from the end of the column's name, so vrsta1 reads "Vrsta1".
    // These three are the only columns opened for typing.
    for (TextCol buyer : {col::vrsta1, col::vrsta2, col::vrsta3})
        grid_->column(QStringLiteral("Vrsta%1").arg(buyer.name.back()), buyer, 9).editable = true;
    grid_->refused = [this](const Error& e) { ERRHAND(prompter(), e); };
    // The number's column offers its copy on a double click, as its tooltip says.
    grid_->view().viewport()->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& caption, const char* name, Copy kind) {
        auto* b = new QPushButton(caption);
        b->setObjectName(QString::fromLatin1(name));
        ui::keepOutOfStates(b);
        // The kind is captured by value, because the connection outlives this call.
        connect(b, &QPushButton::clicked, this, [this, kind] { copy(kind); });
        buttons->addWidget(b);
    };
    button(QStringLiteral("Izpis kopije računa"), "kopija", Copy::Customer);
    button(QStringLiteral("Izpis kopije računa davčnega zavezanca"), "kopija_zav", Copy::Payer);
    button(QStringLiteral("Pregled kopije računa"), "pregled_kopije", Copy::Preview);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(1100, 600);
}

// The base goes first, then the grid is brought to the same state of the cursor.
void Malopre::refresh() {
    ZopForm::refresh();
    grid_->refresh();
}

bool Malopre::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::MouseButtonDblClick || watched != grid_->view().viewport())
        return ZopForm::eventFilter(watched, e);
    // The press before it made the line current.
    const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
    // Outside the cells indexAt() gives an invalid index with column -1, so nothing is copied
    // there. False passes the double click on to the view, which the editable columns may need.
    if (grid_->view().indexAt(at).column() != 1) return false;
    copy(Copy::Preview);
    return true;
}

// Lines are neither added nor deleted here, and a buyer line is written as soon as it is
// corrected, which leaves nothing to save or undo.
bool Malopre::supplies(ui::Op op) const {
    switch (op) {
    case ui::Op::New:
    case ui::Op::Uredi:
    case ui::Op::Save:
    case ui::Op::Undo:
    case ui::Op::Delete:
        return false;
    default:
        return ZopForm::supplies(op);
    }
}

void Malopre::copy(Copy kind) {
    if (journal_->atEnd()) return;
    // The line is copied, so the receipt number stays the same whatever happens to the cursor
    // later.
    const store::Row line = journal_->row();
    books::Station& s = station();
    try {
        // The receipt as stored, read in one go: discounted amounts, buyer lines, payments.
        books::PrintRows rows = books::retail::receipt(s.connection(), line[col::sif_dok].toInt64());
        const QString layout = kind == Copy::Payer ? QStringLiteral("MALOZAV") : QStringLiteral("MALO");
        // The copy for a VAT payer has its own layout and goes through the print dialog, not to
        // the till's printer.
        if (kind == Copy::Payer) {
            ui::PrintRun(s, layout, std::move(rows)).printWithDialog(this);
            return;
        }
        books::SettingsRecord poda(s.installation().poda());
        if (kind == Copy::Preview) {
            ui::PrintRun(s, layout, std::move(rows)).preview(this);
            return;
        }
        // The customer's copy goes without a dialog to the printer named in pos_print, as a single
        // copy.
        report::Report r = ui::PrintRun::reportOf(s, layout, std::move(rows));
        const QString pdf =
            report::printTo(r, s.printersSeen(), podaText(poda, "pos_print"), 1, s.dataFolder());
        // A path comes back when the copy ended in a file; the status tip tells the user where it
        // is.
        if (!pdf.isEmpty()) {
            QStatusTipEvent tip(QStringLiteral("Kopija računa je v datoteki ") + pdf);
            QCoreApplication::sendEvent(this, &tip);
        }
    } catch (const Error& e) {
        ERRHAND(s.prompter(), e);
    }
}

// With no current line the result still carries the journal's layout, just no rows, so a caller
// can rely on the columns.
books::PrintRows Malopre::dayRows() {
    if (journal_->atEnd()) return {journal_->layout(), {}};
    return books::retail::linesOf(station().connection(), journal_->row()[col::datum_dok]);
}

void Malopre::dayReport(bool print) {
    // An empty journal opens no report at all, neither on screen nor on paper.
    if (journal_->atEnd()) return;
    ui::PrintRun run(station(), QStringLiteral("MALOZ"), dayRows());
    if (print)
        run.printWithDialog(this);
    else
        run.preview(this);
}

void Malopre::pregled() {
    dayReport(false);
}

void Malopre::tisk() {
    dayReport(true);
}

} // namespace zop::windows::retail
