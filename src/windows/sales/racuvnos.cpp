/*
 * Offers the delivery notes whose sif_ra is 0 in a modal dialog and has the chosen one attached to
 * the given invoice. run() holds the caller until the dialog closes; potrdi(), reached by the
 * button or by activating a row, passes the highlighted note's record number to attachNote and
 * acts on its answer. The grid and fill() share the cursor notes_, so a change of its conditions
 * has to be followed by a reload.
 */
#include "windows/sales/racuvnos.h"

#include "books/sales/invoice.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/grid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zop::windows::sales {

namespace col = zop::col;

Racuvnos::Racuvnos(books::Station& station, const QString& customer, std::int64_t invoice, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , station_(station)
    , customer_code_(customer)
    , invoice_(invoice)
    , ws_(std::make_unique<store::Workspace>(station.connection(), station.today())) {
    setObjectName(QStringLiteral("racuvnos"));
    setWindowTitle(QStringLiteral(" "));
    setModal(true);
    notes_ = &ws_->open(tables::dobapart).orderBy(QStringLiteral("sif_dok"));

    customer_ = new QRadioButton(QStringLiteral("Dobavnice PP"));
    every_ = new QRadioButton(QStringLiteral("Vse dobavnice"));
    // Checked before the signal is connected: the handler uses list_, which does not exist yet.
    customer_->setChecked(true);
    for (QRadioButton* option : {customer_, every_})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // A click toggles both options, one off and one on; skipping the one going off fills
            // the list once per change.
            if (!on) return;
            fill();
            list_->setFocus();
        });

    list_ = new ui::Grid(*notes_);
    list_->column(QStringLiteral("Številka"), col::sif_dok);
    list_->column(QStringLiteral("Datum"), col::datum_dok);
    list_->column(QStringLiteral("Šifra PP"), col::sif_pp);
    list_->column(QStringLiteral("Znesek"), col::znesek);
    list_->onActivated = [this] { potrdi(); };

    auto* confirm = new QPushButton(QStringLiteral("Potrdi"));
    confirm->setObjectName(QStringLiteral("Potrdi"));
    // QDialog makes its push buttons auto-default, so Enter in the list could press one of them;
    // here and for the other button that is switched off.
    confirm->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Prekini"));
    cancel->setObjectName(QStringLiteral("Prekini"));
    cancel->setAutoDefault(false);
    connect(confirm, &QPushButton::clicked, this, &Racuvnos::potrdi);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* options = new QHBoxLayout;
    options->addWidget(customer_);
    options->addWidget(every_);
    options->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirm);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(520, 360);
    // Checking the option above came before its handler was connected, so nothing has filled the
    // list yet.
    fill();
}

Racuvnos::~Racuvnos() = default;

// Uninvoiced notes only, as stored now: another station's attachment takes a note off the list.
void Racuvnos::fill() {
    // The old conditions go first; otherwise the customer's condition would still narrow the list
    // after a switch to every note.
    notes_->clearWhere().where(col::sif_ra, store::Condition::Eq, Decimal(0));
    if (customer_->isChecked()) notes_->where(col::sif_pp, store::Condition::Eq, customer_code_);
    notes_->first();
    list_->reload();
}

// False after a cancel and after a locked invoice alike, since only a successful attachment sets
// attached_.
bool Racuvnos::run() {
    list_->setFocus();
    exec();
    return attached_;
}

void Racuvnos::potrdi() {
    if (!list_->syncCursor() || notes_->atEnd()) return;
    Prompter& prompter = station_.prompter();
    // The list may be older than the store, so the answer of attachNote decides, not the row on
    // the screen.
    switch (books::sales::attachNote(station_.connection(), notes_->recno(), invoice_)) {
    case books::sales::Attached::Yes:
        attached_ = true;
        accept();
        return;
    case books::sales::Attached::NoteTaken:
        prompter.error(QStringLiteral("Dobavnica %1 je medtem že dodana drugemu računu.")
                           .arg(notes_->row()[col::sif_dok].toInt64()));
        // The dialog stays open on a fresh list, so that another note can be chosen.
        fill();
        return;
    // Any other note would meet the same refusal, so the dialog closes.
    case books::sales::Attached::InvoiceLocked:
        prompter.error(QStringLiteral("Račun je že knjižen. Ne moreš ga spremeniti"));
        reject();
        return;
    }
}

} // namespace zop::windows::sales
