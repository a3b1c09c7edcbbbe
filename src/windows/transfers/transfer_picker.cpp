#include "windows/transfers/transfer_picker.h"

#include "books/station.h"
#include "books/transfers/outcome.h"
#include "core/errhand.h"
#include "ui/icons.h"
#include "ui/job_window.h"
#include "ui/mover.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zop::windows::transfers {

namespace bt = books::transfers;

TransferPicker::TransferPicker(books::Station& station, Kind kind, bt::Book book, const QString& action)
    : TransferPicker(station, std::move(kind), bt::pendingInvoices(station.connection(), book),
                     book == bt::Book::Ledger ? QStringLiteral("orknjigajta") : QStringLiteral("orknjigair"),
                     action) {}

TransferPicker::TransferPicker(books::Station& station, Kind kind, const std::vector<std::int64_t>& pending,
                               const QString& name, const QString& action)
    : station_(station)
    , kind_(std::move(kind))
    , mover_(new ui::Mpmover(this)) {
    setWindowTitle(kind_.caption);
    setObjectName(name);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no close box
    QStringList items;
    for (std::int64_t n : pending)
        items << QString::number(n).rightJustified(10);
    mover_->fill(items);
    // Numbers right-aligned in ten characters stand in a column only in an even-width font.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mover_->lstSource().setFont(fixed);
    mover_->lstSelected().setFont(fixed);

    auto* go = new QPushButton(ui::icon(QStringLiteral("plus")), action, this);
    auto* cancel = new QPushButton(ui::icon(QStringLiteral("cancel")), QStringLiteral("Prekini"), this);
    go->setObjectName(QStringLiteral("prenos"));
    cancel->setObjectName(QStringLiteral("prekini"));
    go->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(go, &QPushButton::clicked, this, [this] { handOverChosen(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mover_);
    layout->addLayout(buttons);
}

void TransferPicker::handOverChosen() {
    std::vector<std::int64_t> chosen;
    for (const QString& item : mover_->chosen())
        chosen.push_back(item.trimmed().toLongLong());
    if (chosen.empty()) return;
    std::sort(chosen.begin(), chosen.end());

    // Each invoice goes in a write of its own: a failure keeps those before it handed over and
    // lets the next one go. What is worth telling is told once the batch is done.
    QStringList said;
    QString missing;
    std::vector<Error> failures;
    ui::JobWindow::run(this, kind_.caption, kind_.batch, [&](const ui::JobWindow::Progress& p) {
        for (size_t i = 0; i < chosen.size(); ++i) {
            p(qint64(i), qint64(chosen.size()));
            try {
                HandOver h = kind_.run(station_, chosen[i]);
                if (h.status == HandOver::Already) said << kind_.document.arg(chosen[i]) + kind_.already;
                if (h.status == HandOver::NoTarget) {
                    missing = h.target;
                    break; // the next would find it missing too
                }
                said << bt::notes(h);
            } catch (const Error& e) {
                failures.push_back(e);
            }
        }
    });
    for (const Error& e : failures)
        ERRHAND(station_.prompter(), e);
    if (!missing.isEmpty()) station_.prompter().error(missing);
    if (!said.isEmpty())
        station_.prompter().message(QStringLiteral("Opozorilo"), said.join('\n'), Buttons::Ok, Answer::Ok,
                                    Icon::Warning);
    afterBatch();
    accept();
}

} // namespace zop::windows::transfers
