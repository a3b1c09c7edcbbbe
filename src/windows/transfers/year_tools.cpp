/*
 * Runs two jobs that change the books, each after its warning or questions: the year transfer and
 * the sweep of inactive articles. Orprenos::open builds the YearTransfer before the dialog, so a
 * table in use means no dialog at all; the dialog then owns the job until a successful run
 * releases it or the dialog is destroyed. Orartibrisi holds no job and calls its sweep straight on
 * the station's connection. Both work inside JobWindow::run and hand a caught Error to ERRHAND.
 */
#include "windows/transfers/year_tools.h"

#include "books/station.h"
#include "books/transfers/inactive_articles.h"
#include "books/transfers/year_transfer.h"
#include "core/errhand.h"
#include "ui/job_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zop::windows::transfers {

namespace bt = books::transfers;

namespace {

QLabel* text(const QString& s, QWidget* parent) {
    auto* l = new QLabel(s, parent);
    l->setWordWrap(true);
    return l;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setDefault(true);
    return b;
}

// The stretches on both sides keep the button centred. The row passes to the outer layout and that
// one to the widget, so nothing here needs deleting.
void lay(QWidget* w, QLabel* label, QPushButton* go) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(go);
    row->addStretch();
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(label);
    layout->addLayout(row);
}

} // namespace

Orprenos* Orprenos::open(books::Station& station) {
    try {
        return new Orprenos(station, std::make_unique<bt::YearTransfer>(station));
    } catch (const Error& e) {
        // InUse alone becomes a message and a null result, which the caller must expect; any other
        // Error goes on to the caller.
        if (e.code() != ErrorCode::InUse) throw;
        station.prompter().error(e.message() +
                                 QStringLiteral(" na drugi postaji ali v drugem oknu. Prenos v novo leto "
                                                "je mogoč, ko jo tam zaprejo; nič ni spremenjeno."));
        return nullptr;
    }
}

Orprenos::Orprenos(books::Station& station, std::unique_ptr<bt::YearTransfer> job)
    : station_(station)
    , transfer_(std::move(job)) {
    setObjectName(QStringLiteral("orprenos"));
    setWindowTitle(QStringLiteral("Prenos v novo obdobje"));
    auto* warning = text(
        QStringLiteral("OPOZORILO: S prehodom v novo obdobje se izbrišejo vsi podatki tekočega leta in se "
                       "prenesejo kot začetno stanje novega leta. Operacije ne morete več razveljaviti."),
        this);
    warning->setMinimumWidth(420);
    QFont bold = warning->font();
    bold.setBold(true); // what cannot be undone is read first
    warning->setFont(bold);
    QPushButton* go = button(QStringLiteral("&Prenos"), "prenos", this);
    connect(go, &QPushButton::clicked, this, [this] { transfer(); });
    lay(this, warning, go);
}

// Defined here because unique_ptr needs the complete YearTransfer to delete it, and the header
// only declares that class.
Orprenos::~Orprenos() = default;

// A refusal or a failed run leaves the dialog open with its job still held; only success releases
// the job and closes through accept().
void Orprenos::transfer() {
    Prompter& p = station_.prompter();
    if (p.message(QStringLiteral("Stop"), QStringLiteral("Ali res želiš nadaljevati?"), Buttons::YesNo,
                  Answer::No, Icon::Stop) != Answer::Yes)
        return;
    try {
        ui::JobWindow::run(this, windowTitle(), QStringLiteral("Prenašam v novo leto"),
                           [&](const ui::JobWindow::Progress& progress) {
                               transfer_->run([&](int step, int steps) { progress(step, steps); });
                           });
    } catch (const Error& e) {
        ERRHAND(p, e); // the transaction rolled back: the old year stands as it was
        return;
    }
    transfer_.reset(); // the tables are free again before the next window opens
    p.message(QStringLiteral("Pozor"), QStringLiteral("Po končanem prenosu obvezno izvedi Obnova skladišča"));
    accept();
}

Orartibrisi::Orartibrisi(books::Station& station)
    : station_(station) {
    setObjectName(QStringLiteral("orartibrisi"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint); // a close box only
    QPushButton* go = button(QStringLiteral("V redu"), "v_redu", this);
    connect(go, &QPushButton::clicked, this, [this] { sweep(); });
    lay(this, text(QStringLiteral("Operacija bo vse neuprabljene artikle označila kot neaktivne."), this),
        go);
}

void Orartibrisi::sweep() {
    Prompter& p = station_.prompter();
    // Anything but Yes counts as a refusal.
    auto yes = [&](const char* question) {
        return p.message(QStringLiteral("Opozorilo"), QString::fromUtf8(question), Buttons::YesNo, Answer::No,
                         Icon::Stop) == Answer::Yes;
    };
    // Both answers first: the sweep writes in one transaction after them.
    if (yes("Res želiš nadaljevati?")) {
        // This answer chooses the kind of sweep, not whether it runs: Yes then No sweeps with
        // remove false, Yes twice with remove true, and No to the first question skips the sweep.
        const bool remove = yes("Zbrišem vse neaktivne artikle? Razveljavitev ni mogoča!!");
        try {
            ui::JobWindow::run(this, QStringLiteral("Brisanje neaktivnih artiklov"), {},
                               [&](const ui::JobWindow::Progress& progress) {
                                   // The sweep takes no progress callback, so this one report, 0
                                   // of 1, is all the job window gets.
                                   progress(0, 1);
                                   bt::sweepInactiveArticles(station_.connection(), remove);
                               });
        } catch (const Error& e) {
            ERRHAND(p, e);
        }
    }
    // Reached after a refusal and after a reported error too.
    close();
}

} // namespace zop::windows::transfers
