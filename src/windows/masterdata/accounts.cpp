/*
 * Works on one current account at a time, over the rows of the account table. A code typed in the
 * account box reaches findOrAdd(), which moves rows() to that account or appends a new one.
 * refresh() brings the box's value and the window title in line with the current row. The
 * synthetic account is a column of that same row, chosen from a list that is filled while the
 * window is built. save() looks for missing codes before it lets the base class write.
 */
#include "windows/masterdata/accounts.h"

#include "books/lookup.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/error.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "store/sqlite.h"
#include "ui/boxes.h"
#include "ui/list_box.h"
#include "ui/lookup.h"

#include <QLabel>

namespace zop::windows::masterdata {

namespace col = zop::col;
using ui::Binding;

// The account box edits nekaj_, not the sif_kon column, so typing a code to look for does not
// overwrite the key of the current account.
Sikopl::Sikopl(books::Station& station)
    : CodeListWindow(station, QStringLiteral("sikopl"), tables::kopl, QStringLiteral("sif_kon"))
    , nekaj_(std::make_shared<store::Value>(QString())) {
    // On in both states: typing another code moves there, a new one offers to add it.
    account_ = &ui::isci_kon(*this, Binding::text(nekaj_, 10));
    account_->dodaj().valid([this](const books::Hit& hit) { return findOrAdd(hit); });
    entry(QStringLiteral("Konto"), *account_);
    text(QStringLiteral("Naziv konta"), col::naz_kon).upperCase();
    syntheticAccounts();
    check(QStringLiteral("Konto saldakonto"), col::kontosaldakonto);
    check(QStringLiteral("Konto s stroškovnimi mesti"), col::kontostm);
    check(QStringLiteral("Prenos v knjigo izdanih računov"), col::prenos_ir);
    check(QStringLiteral("Prenos v knjigo prejetih računov"), col::prenos_pr);
    check(QStringLiteral("Prenos v knjigo izdanih računov EU"), col::prenos_ireu);
    check(QStringLiteral("Prenos v knjigo prejetih računov EU"), col::prenos_preu);
    reviewWith({{"Konto", col::sif_kon},
                {"Naziv", col::naz_kon},
                {"Sint. konto", col::sif_skon},
                {"Kontosaldakonto", col::kontosaldakonto},
                {"Kontostm", col::kontostm},
                {"Bu", col::bu},
                {"Bs", col::bs}});
    printsWith(QStringLiteral("KOPL"));
    askForLayoutAs(QStringLiteral("Poročilo"));
    opened();
}

// The ledger's synthetic accounts in their stored order. Without the ledger's database the list
// is empty, the window says why, and a synthetic account is stored as typed.
void Sikopl::syntheticAccounts() {
    // Bound to sif_skon whichever way the list turns out, so a typed code lands in the same column
    // as a chosen one.
    synthetic_ = &field<ui::ListBox>(Binding::column(rows(), col::sif_skon));
    QString why;
    if (!station().connection().hasSchema(QStringLiteral("jt"))) {
        why = QStringLiteral("Ni baze glavne knjige (jt/jt.dbc): sintetični konto se vpiše.");
    } else {
        // The schema can be there and its table still fail to be read. The error becomes text for
        // the label instead of leaving the constructor, so the window opens either way.
        try {
            synthetic_->rowsOf(station(), tables::sikopl, {}, QStringLiteral("sif_sikon"),
                               {QStringLiteral("sif_sikon"), QStringLiteral("naz_sikon"),
                                QStringLiteral("bu"), QStringLiteral("bs")});
        } catch (const Error& e) {
            why = QStringLiteral("Sintetičnih kontov glavne knjige ni mogoče brati (%1): sintetični konto "
                                 "se vpiše.")
                      .arg(e.message());
        }
    }
    // One text decides both: when it is filled, the box goes over to typing and the label shows.
    // The label is made even with nothing to say, because missing() reads it without a check.
    if (!why.isEmpty()) synthetic_->typed();
    entry(QStringLiteral("Sintetični konto"), *synthetic_);
    missing_ = new QLabel(why);
    missing_->setObjectName(QStringLiteral("manjka"));
    missing_->setStyleSheet(QStringLiteral("color: #b00000"));
    missing_->setVisible(!why.isEmpty());
    entry({}, *missing_);
}

QString Sikopl::missing() const {
    return missing_->text();
}

// With 1200 current, typing 1200 changes nothing; typing 1300 moves there if it was found and
// otherwise asks. Each path returns true, and a refused addition leaves rows() where it was.
bool Sikopl::findOrAdd(const books::Hit& hit) {
    const QString code = hit.code.trimmed();
    // The current account's own code (an added one's empty code too) stays on it, unasked.
    if (!rows().atEnd() && rows()[col::sif_kon].trimmed() == code) return true;
    if (hit.how == books::Hit::Found && !code.isEmpty()) {
        rows().find(hit.table[col::sif_kon]);
        return true;
    }
    if (prompter().yes(QStringLiteral("Dodajanje"), QStringLiteral("Želiš dodati zapis ?"), Answer::Yes)) {
        if (!editing()) distoolbar();
        rows().append([&](store::Row& r) { r.set(col::sif_kon, code); });
    }
    return true;
}

void Sikopl::refresh() {
    // At the end there is no account to read, so box and title go empty. nekaj_ is set before the
    // base refresh runs, which therefore does not meet the previous account's code.
    const bool on = !rows().atEnd();
    *nekaj_ = on ? rows()[col::sif_kon] : QString();
    setWindowTitle(on ? rows()[col::naz_kon] : QString());
    CodeListWindow::refresh();
}

// Into the account box: a new code typed there is offered for adding.
void Sikopl::new_() {
    awaitCode(account_->box());
}

// Reports the first gap only and puts the focus on the control that fills it. Codes are trimmed
// first, so one made of spaces counts as empty.
bool Sikopl::required(const store::Row& a) {
    if (a[col::sif_kon].trimmed().isEmpty()) {
        prompter().error(QStringLiteral("Šifra Konta je obvezen podatek"));
        account_->box().setFocus();
        return false;
    }
    if (a[col::sif_skon].trimmed().isEmpty()) {
        prompter().error(QStringLiteral("Šifra Sintetičnega konta je obvezen podatek"));
        synthetic_->setFocus();
        return false;
    }
    return true;
}

// Every account changed here is checked, the current one first: Save writes them all.
bool Sikopl::save() {
    if (!rows().atEnd() && !required(rows().row())) return false;
    std::optional<store::Row> wrong;
    // Unchanged rows are passed over, even with a gap. If the current account is complete but
    // another changed one lacks its synthetic account, the check above passes, this loop notes the
    // row, and the window moves there so that required() can name the gap and return false before
    // the base save is reached.
    rows().forEach([&](const store::Row& r) {
        if (!wrong && r.anyChanged() &&
            (r[col::sif_kon].trimmed().isEmpty() || r[col::sif_skon].trimmed().isEmpty()))
            wrong = r;
    });
    if (wrong) {
        rows().find(wrong->value(wrong->layout()->indexOf(QStringLiteral("sif_kon"))));
        refresh();
        return required(*wrong);
    }
    if (!CodeListWindow::save()) {
        account_->box().setFocus();
        return false;
    }
    return true;
}

} // namespace zop::windows::masterdata
