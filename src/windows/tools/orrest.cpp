/*
 * Lists the ledger tables as checkboxes and, on the button, refills the ticked ones from a folder
 * the user picks. The boxes stand in the order of ledgerTables(), and their position is the only
 * link back to a table, so restore() relies on that order. Progress arrives through a callback
 * during the refill, and the window closes itself after a success.
 */
#include "windows/tools/orrest.h"

#include "books/station.h"
#include "books/tools/restore.h"
#include "core/errhand.h"
#include "store/installation.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zop::windows::tools {

using books::tools::ledgerTables;

Orrest::Orrest(books::Station& station, QWidget* parent)
    : QWidget(parent)
    , station_(station)
    , bar_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("orrest"));
    setWindowTitle(QStringLiteral("Restavriranje"));
    auto* layout = new QVBoxLayout(this);
    for (const books::tools::LedgerTable& t : ledgerTables()) {
        auto* b = new QCheckBox(t.label, this);
        b->setObjectName(t.name.toLower());
        b->setToolTip(t.name);
        // A table this installation's ledger lacks has nothing to be refilled.
        const bool there = !books::tools::schemaOf(station.connection(), t.name).isEmpty();
        b->setChecked(there);
        b->setEnabled(there);
        boxes_.push_back(b);
        layout->addWidget(b);
    }
    bar_->setObjectName(QStringLiteral("napredek"));
    bar_->setRange(0, 8);
    bar_->setValue(0);
    layout->addWidget(bar_);
    auto* go = new QPushButton(QStringLiteral("Restavriraj"), this);
    auto* cancel = new QPushButton(QStringLiteral("Prekini"), this);
    go->setObjectName(QStringLiteral("restavriraj"));
    cancel->setObjectName(QStringLiteral("prekini"));
    // Enter presses the focused button only with this set, since the window is a plain QWidget and
    // not a dialog.
    for (QPushButton* b : {go, cancel})
        b->setAutoDefault(true);
    connect(go, &QPushButton::clicked, this, &Orrest::restore);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    for (QCheckBox* b : boxes_)
        if (b->isEnabled()) {
            // Focus given to the window lands on the first box that can be ticked; with none
            // enabled, no proxy is set.
            setFocusProxy(b);
            break;
        }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

void Orrest::restore() {
    Prompt ask;
    ask.kind = Prompt::Folder;
    ask.start = station_.installation().folder();
    const QString folder = station_.prompter().ask(ask).value;
    if (folder.isEmpty()) {
        station_.prompter().message(QStringLiteral("Stop"), QStringLiteral("Izberi mapo"));
        return;
    }
    QStringList chosen;
    // Maps the count of finished tables to a place on the bar, which covers all the tables and not
    // just the chosen ones. With the first and fourth ticked, box is {1, 4}, so done = 2 sets the
    // bar to 4.
    std::vector<int> box;
    for (size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i]->isChecked() && boxes_[i]->isEnabled()) {
            chosen << ledgerTables()[i].name;
            box.push_back(int(i) + 1);
        }
    try {
        books::tools::restore(station_.connection(), folder, chosen,
                              [&](int done) { bar_->setValue(box[size_t(done - 1)]); });
    } catch (const Error& e) {
        // Tables reported before the failure have already moved the bar, so it is emptied again;
        // the window stays open for another try.
        bar_->setValue(0);
        ERRHAND(station_.prompter(), e);
        return;
    }
    close();
}

} // namespace zop::windows::tools
