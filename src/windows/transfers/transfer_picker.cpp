#include "windows/transfers/transfer_picker.h"

#include "books/station.h"
#include "books/transfers/outcome.h"
#include "core/errhand.h"
#include "ui/job_window.h"

namespace zop::windows::transfers {

namespace bt = books::transfers;

TransferPicker::TransferPicker(books::Station& station, Kind kind, bt::Book book, const QString& action)
    : TransferPicker(station, std::move(kind), bt::pendingInvoices(station.connection(), book),
                     book == bt::Book::Ledger ? QStringLiteral("orknjigajta") : QStringLiteral("orknjigair"),
                     action) {}

TransferPicker::TransferPicker(books::Station& station, Kind kind, const std::vector<std::int64_t>& pending,
                               const QString& name, const QString& action)
    : BatchPicker(kind.caption, name, pending, {action, "prenos", "plus"})
    , station_(station)
    , kind_(std::move(kind)) {}

bool TransferPicker::act(const std::vector<std::int64_t>& chosen) {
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
    return true;
}

} // namespace zop::windows::transfers
