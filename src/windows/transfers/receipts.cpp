/*
 * Exports receipts to files, by folder or by mail, and takes such files in again. The picker only
 * collects the chosen numbers; each export dialog handles one receipt. The import reads a file,
 * plans what it will change, puts that to the user and only then writes, handing the same
 * ReceiptFile and ImportPlan from step to step. Expected import refusals are shown in the dialog,
 * while other errors go on to the caller.
 */
#include "windows/transfers/receipts.h"

#include "books/station.h"
#include "books/transfers/receipt_import.h"
#include "core/error.h"
#include "devices/diskette.h"
#include "devices/mail.h"
#include "store/installation.h"
#include "ui/icons.h"
#include "ui/notice.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zop::windows::transfers {

namespace bt = books::transfers;

namespace {

// `enter`: Enter presses the button while it has the focus, as in the windows without lists.
QPushButton* button(QWidget* parent, const char* picture, const QString& caption, const char* name,
                    bool enter = true) {
    auto* b = new QPushButton(ui::icon(QString::fromLatin1(picture)), caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(enter);
    return b;
}

// Stretch on both sides keeps the widgets centred however wide the dialog gets.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets) {
    auto* r = new QHBoxLayout;
    r->addStretch();
    for (QWidget* w : widgets)
        r->addWidget(w);
    r->addStretch();
    return r;
}

// Drive a: when a diskette is in, else the user's own folder.
QString diskette(const books::Station& s) {
    // resolve() may throw for the drive; the empty catch makes that end in the home folder, just
    // like a path that is no directory.
    try {
        const QString a = s.installation().resolve(QStringLiteral("a:\\"));
        if (QFileInfo(a).isDir()) return a;
    } catch (const Error&) {
    }
    return QDir::homePath();
}

} // namespace

Orprev::Orprev(books::Station& station)
    : BatchPicker(QStringLiteral("Prenos prevzemnic"), QStringLiteral("orprev"),
                  bt::receiptNumbers(station.connection()), {QStringLiteral("Prenesi"), "prenesi", "plus"}) {}

// Nothing is exported here: the numbers are kept in chosen_, and the result is always true.
bool Orprev::act(const std::vector<std::int64_t>& chosen) {
    chosen_ = chosen;
    return true;
}

Prenos_prevd::Prenos_prevd(books::Station& station, std::int64_t receipt)
    : station_(station)
    , receipt_(receipt) {
    setWindowTitle(QStringLiteral("Izvoz prevzemnice"));
    setObjectName(QStringLiteral("prenos_prevd"));
    setWindowFlags(windowFlags() | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* label = new QLabel(QStringLiteral("Prevzemnica št. %1").arg(receipt), this);
    label->setAlignment(Qt::AlignCenter);
    QPushButton* save = button(this, "folder", QStringLiteral("Shrani"), "shrani");
    QPushButton* send = button(this, "mail", QStringLiteral("Pošlji"), "poslji");
    connect(save, &QPushButton::clicked, this, [this] { shrani(); });
    connect(send, &QPushButton::clicked, this, [this] { poslji(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row({save, send}));
    setMinimumWidth(320);
    save->setFocus();
}

QString Prenos_prevd::startFolder() const {
    // The diskette is where the file goes by default: a missing one is asked for, and the user
    // may choose another folder instead.
    for (;;) {
        // diskette() reports a missing diskette by returning the home folder, so the comparison
        // with homePath() detects it. As long as devices::check() answers true the drive is looked
        // at again; once it answers false, the home folder becomes the start of the folder dialog.
        const QString a = diskette(station_);
        if (a != QDir::homePath() || !devices::check(station_.prompter())) return a;
    }
}

void Prenos_prevd::shrani() {
    Prompter& p = station_.prompter();
    Prompt ask{Prompt::Folder, QStringLiteral("Ciljni pogon")};
    ask.start = startFolder();
    const Reply folder = p.ask(ask);
    if (!folder || folder.value.isEmpty()) {
        p.error(QStringLiteral("Pot je obvezna"));
        return;
    }
    // Names keep four digits only: another receipt's file of that name is not replaced unasked.
    const bt::FileHolds there = bt::receiptFileIn(folder.value, receipt_);
    const QString name = QFileInfo(there.path).fileName();
    // The question stays empty, and the file is written unasked, when the folder holds nothing in
    // the way or already holds this very receipt. Another receipt's file or an unreadable one
    // needs a Yes; otherwise the dialog stays open and nothing is written.
    QString question;
    if (there.kind == bt::FileHolds::Receipt && there.receipt != receipt_)
        question = QStringLiteral(
                       "Datoteka %1 v tej mapi vsebuje prevzemnico št. %2. Jo zamenjam s prevzemnico št. %3?")
                       .arg(name)
                       .arg(there.receipt)
                       .arg(receipt_);
    else if (there.kind == bt::FileHolds::Unreadable)
        question = QStringLiteral("Datoteka %1 v tej mapi ni prevzemnica. Jo zamenjam s prevzemnico št. %2?")
                       .arg(name)
                       .arg(receipt_);
    if (!question.isEmpty() && !p.yes(windowTitle(), question, Answer::No, Icon::Warning)) return;
    // An error from the write is not caught here: it goes on to the caller, and close() is not
    // reached.
    bt::writeReceiptFile(station_.connection(), receipt_, folder.value);
    close();
}

void Prenos_prevd::poslji() {
    const QString folder =
        devices::mailFolder(devices::outbox(), QStringLiteral("prevzemnica-"), QDateTime::currentDateTime());
    // Declared outside the try block because the mail below needs both paths.
    bt::WrittenFile w;
    try {
        w = bt::writeReceiptFile(station_.connection(), receipt_, folder);
    } catch (...) {
        // The folder was made for this mail alone, so it goes whatever was thrown, not only for an
        // Error. The bare throw then passes the same exception on.
        QDir(folder).removeRecursively();
        throw;
    }
    // The pair stays in the outbox for the mail program to read at its own pace.
    const Prompt mail = devices::mail(
        QStringLiteral("Prenos"),
        QStringLiteral("Datoteko v prilogi shrani na disk ter jo uvozi v program. "), {w.table, w.memo});
    if (!devices::send(station_.prompter(), mail)) {
        // Returning without close() keeps the dialog open, so the receipt can still be saved to a
        // folder.
        QDir(folder).removeRecursively(); // no mail program will read it
        return;
    }
    close();
}

std::int64_t receiptArgument(const QString& argument) {
    // ok turns false for text that is no number or does not fit 64 bits; the second test rules out
    // zero and negatives. "7" gives 7, while "0", "-3" and "7x" throw an Error that carries the
    // argument as typed.
    bool ok = false;
    const std::int64_t n = argument.trimmed().toLongLong(&ok);
    if (!ok || n <= 0)
        throw Error(ErrorCode::Value, QStringLiteral("Številka prevzemnice je obvezna"),
                    QStringLiteral("open ") + argument);
    return n;
}

Orprevuvoz::Orprevuvoz(books::Station& station)
    : station_(station) {
    setWindowTitle(QStringLiteral("Uvoz prevzemnice"));
    setObjectName(QStringLiteral("orprevuvoz"));
    setWindowFlags(windowFlags() | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* label = new QLabel(QStringLiteral("Prevzemnica iz datoteke PREV9999.DBF"), this);
    label->setAlignment(Qt::AlignCenter);
    QPushButton* go = button(this, "prev", QStringLiteral("Prenos"), "prenos");
    connect(go, &QPushButton::clicked, this, [this] { prenos(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row({go}));
    setMinimumWidth(320);
    go->setFocus();
}

// Takes one receipt file in, in a fixed order: choose, read, confirm, plan, warn, write. Every
// early return leaves the dialog open and comes without an import; only a finished import closes
// it.
void Orprevuvoz::prenos() {
    Prompter& p = station_.prompter();
    Prompt ask{Prompt::OpenFile, QStringLiteral("Iščem datoteko PREV9999.DBF")};
    ask.filter = QStringLiteral("Tabele (*.dbf *.DBF)");
    ask.start = diskette(station_);
    const Reply chosen = p.ask(ask);
    if (!chosen || chosen.value.isEmpty()) return;
    store::Connection& c = station_.connection();
    // What the file is and what taking it in will do are told first; the write is one short
    // transaction after the last message.
    bt::ReceiptFile file;
    try {
        file = bt::readReceiptFile(c, chosen.value);
    } catch (const Error& e) {
        // Errors raised under this text are refusals of the file and are shown here; others go on
        // to the caller. The text has to match what the reading code sets, or its refusals would
        // leave this method as exceptions.
        if (e.attempted() != QLatin1String("uvoz prevzemnice")) throw;
        p.error(e.message());
        return;
    }
    if (!p.yes(QStringLiteral("Prenos"), bt::importQuestion(file), Answer::Yes)) return;
    const bt::ImportPlan plan = bt::planImport(c, file);
    if (!plan.refusal.isEmpty()) {
        p.error(plan.refusal);
        return;
    }
    // Zero means the file has not been taken in before; otherwise this is the receipt number it
    // was given then. A repeat would make a second receipt of the same goods, so this question
    // passes Answer::No where the first one passes Answer::Yes.
    if (plan.importedAs != 0 &&
        !p.yes(QStringLiteral("Prenos"),
               QStringLiteral("Ta datoteka je že prenesena v prevzemnico št. %1. Jo prenesem še enkrat?")
                   .arg(plan.importedAs),
               Answer::No, Icon::Warning))
        return;
    // The article changes are announced, not asked about: the replies are not used, and the write
    // follows the last message.
    for (const bt::ArticleChange& change : plan.changes) {
        const bt::Said s = bt::said(change);
        p.message(s.title, s.text);
    }
    const QString name = QFileInfo(file.path).fileName();
    bt::ImportOutcome out;
    try {
        // The plan dates from before the messages, which may stand on the screen for a long time.
        // The returned status therefore tells whether the article list or the file has changed
        // since. In both cases nothing is imported, and pressing the button again reads the file
        // and plans afresh.
        out = bt::importReceipt(c, file, plan, station_.today());
    } catch (const Error& e) {
        // Only a table in use becomes a message here, with the addition that nothing was imported;
        // other errors go on to the caller.
        if (e.code() != ErrorCode::InUse) throw;
        p.error(e.message() + QStringLiteral(". Prenos ni narejen."));
        return;
    }
    if (out.status == bt::ImportOutcome::ArticlesChanged) {
        p.error(
            QStringLiteral("Med prenosom je druga postaja spremenila šifrant artiklov. Prenos ni narejen; "
                           "poskusi ponovno."));
        return;
    }
    if (out.status == bt::ImportOutcome::FileChanged) {
        p.error(
            QStringLiteral("Datoteka %1 se je med prenosom spremenila. Prenos ni narejen; poskusi ponovno.")
                .arg(name));
        return;
    }
    const QString done = QStringLiteral("Prevzemnica je prenesena pod št. %1").arg(out.receipt);
    // The import stands even when the file could not be emptied; notEmptied then holds the reason.
    // The warning matters because the file still has its receipt and could be taken in twice. The
    // notice and the closing follow in either case.
    if (!out.notEmptied.isEmpty())
        p.message(
            QStringLiteral("Opozorilo"),
            done + QStringLiteral(", datoteke %1 pa ni bilo mogoče izprazniti (%2). Ne prenesi je še enkrat.")
                       .arg(name, out.notEmptied),
            Buttons::Ok, Answer::Ok, Icon::Warning);
    ui::showNotice(this, done);
    close();
}

} // namespace zop::windows::transfers
