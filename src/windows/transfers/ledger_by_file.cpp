/*
 * Writes invoices into transfer files in one folder, then lets the user copy or mail them. That
 * folder ties the parts together: the picker binds it into its Kind, and Orknjigajtd gives the
 * same one to the dialog and to the removal. Both buttons of the dialog settle the files first and
 * copy them afterwards. The dialog never removes the originals; that waits for the question in
 * afterBatch().
 */
#include "windows/transfers/ledger_by_file.h"

#include "books/station.h"
#include "books/transfers/ledger_by_file.h"
#include "core/errhand.h"
#include "devices/mail.h"
#include "store/installation.h"
#include "ui/icons.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>

namespace zop::windows::transfers {

namespace bt = books::transfers;

// The folder is captured by value, because the Kind is run after the caller's string may be gone.
Kind toTransferFiles(const QString& folder) {
    return {
        QStringLiteral("Prenos v glavno knjigo"),
        [folder](const books::Station& s, std::int64_t n) { return bt::handToTransferFiles(s, n, folder); },
        QStringLiteral("Račun je že prenesen v glavno knjigo")};
}

Prenos_jtda::Prenos_jtda(books::Station& station, QString folder, QWidget* parent)
    : QDialog(parent)
    , station_(station)
    , folder_(std::move(folder)) {
    setWindowTitle(QStringLiteral("Prenos v Glavno knjigo"));
    setObjectName(QStringLiteral("prenos_jtda"));
    auto* save = new QPushButton(ui::icon(QStringLiteral("folder")), QStringLiteral("Shrani"), this);
    auto* send = new QPushButton(ui::icon(QStringLiteral("mail")), QStringLiteral("Pošlji"), this);
    save->setObjectName(QStringLiteral("shrani"));
    send->setObjectName(QStringLiteral("poslji"));
    for (QPushButton* b : {save, send}) {
        b->setIconSize(QSize(32, 32));
        b->setMinimumSize(120, 56);
        // Push buttons in a QDialog are auto-default unless told otherwise; with that off, Enter
        // alone starts neither a copy nor a mail.
        b->setAutoDefault(false);
    }
    connect(save, &QPushButton::clicked, this, [this] { shrani(); });
    connect(send, &QPushButton::clicked, this, [this] { poslji(); });
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(save);
    layout->addWidget(send);
    save->setFocus();
}

void Prenos_jtda::shrani() {
    Prompt p{Prompt::Folder, QStringLiteral("Ciljni pogon")};
    try {
        p.start = station_.installation().resolve(QStringLiteral("a:\\"));
    } catch (const Error&) {
        p.start = QDir::homePath(); // no diskette: the dialog starts where the user keeps files
    }
    const Reply r = station_.prompter().ask(p);
    // No folder chosen means a message and a dialog that stays open, so the user can try again or
    // mail the files instead.
    if (r.value.isEmpty()) {
        station_.prompter().error(QStringLiteral("Pot je obvezna"));
        return;
    }
    try {
        // Settling comes before copying, so the copies are taken from settled files. An Error from
        // either step skips accept() and keeps the dialog open.
        bt::settleTransferFiles(station_, folder_);
        bt::copyTransferFiles(folder_, r.value);
    } catch (const Error& e) {
        ERRHAND(station_.prompter(), e);
        return;
    }
    accept();
}

void Prenos_jtda::poslji() {
    // The mail takes copies of its own: the composer reads its attachments at its own pace, while
    // "Je prenos uspel?" removes the files and the next batch appends to them.
    const QString copies =
        devices::mailFolder(folder_, QStringLiteral("prenos-"), QDateTime::currentDateTime());
    try {
        bt::settleTransferFiles(station_, folder_);
        bt::copyTransferFiles(folder_, copies);
    } catch (const Error& e) {
        // Only the new folder of copies is removed; the transfer files in folder_ stay for another
        // attempt.
        QDir(copies).removeRecursively();
        ERRHAND(station_.prompter(), e);
        return;
    }
    const Prompt mail =
        devices::mail(QStringLiteral("Prenos"),
                      QStringLiteral("Datoteko v prilogi shrani na disk ter jo uvozi v program. "),
                      bt::transferFiles(copies));
    // Without a mail program the dialog stays, so that the files can still be saved.
    if (devices::send(station_.prompter(), mail)) {
        // The copies are left in place here, since the mail program may still be reading them.
        accept();
        return;
    }
    QDir(copies).removeRecursively(); // no mail program will read them
}

Orknjigajt::Orknjigajt(books::Station& station)
    : Orknjigajt(station, devices::outbox(), QStringLiteral("orknjigajt")) {}

// The base class is built before folder_, so toTransferFiles() has to take the parameter; the
// member does not exist yet at that point.
Orknjigajt::Orknjigajt(books::Station& station, const QString& folder, const QString& name)
    : TransferPicker(station, toTransferFiles(folder),
                     bt::pendingInvoices(station.connection(), bt::Book::Ledger), name,
                     QStringLiteral("Prenesi"))
    , folder_(folder) {}

Orknjigajtd::Orknjigajtd(books::Station& station)
    : Orknjigajt(station, devices::outbox(), QStringLiteral("orknjigajtd")) {}

void Orknjigajtd::afterBatch() {
    // The first transfer file stands for the whole set: if it is missing there is nothing to take
    // on, and neither the dialog nor the question appears.
    if (!QFile::exists(bt::transferFiles(folder()).front())) return; // they could not be made: said so
    // The dialog's result is not used: the question follows even when the dialog was closed
    // without copying or mailing. Without a Yes the files stay, and the user is told where they
    // are.
    Prenos_jtda(station(), folder(), this).exec();
    Prompter& p = station().prompter();
    if (p.yes(QStringLiteral("Opozorilo"), QStringLiteral("Je prenos uspel?"), Answer::Yes, Icon::Stop)) {
        bt::removeTransferFiles(folder());
        return;
    }
    p.message(QStringLiteral("Opozorilo"),
              QStringLiteral("Datoteki PRENOSSA in PRENOSJT se nahajata v mapi ") +
                  QDir::toNativeSeparators(folder()),
              Buttons::Ok, Answer::Ok, Icon::Warning);
}

} // namespace zop::windows::transfers
