/*
 * Describes three kinds of hand-over, each a caption, a function of books::transfers and a refusal
 * text, and runs one of them for a single invoice. handOver() does the work inside a job window
 * and reports from the returned HandOver afterwards; a result without notes is passed over in
 * silence.
 */
#include "windows/transfers/hand_over.h"

#include "books/station.h"
#include "books/transfers/ledger.h"
#include "books/transfers/ledger_files.h"
#include "books/transfers/vat_book.h"
#include "core/error.h"
#include "ui/job_window.h"

namespace zop::windows::transfers {

namespace bt = books::transfers;

Kind toLedger() {
    return {QStringLiteral("Prenos v glavno knjigo"), &bt::handToLedger,
            QStringLiteral("Račun je že prenesen v glavno knjigo")};
}

Kind toLedgerFiles() {
    return {QStringLiteral("Prenos v glavno knjigo"), &bt::handToLedgerFiles,
            QStringLiteral("Račun je že prenesen v glavno knjigo")};
}

Kind toVatBook() {
    return {QStringLiteral("Prenos v knjigo izdanih računov"), &bt::handToVatBook,
            QStringLiteral("Račun je že prenesen v knjigo računov")};
}

void handOver(books::Station& station, const Kind& kind, std::int64_t invoice, QWidget* parent) {
    HandOver h;
    // The lambda fills h by reference, and h is read as soon as run() returns, so the work has to
    // be finished by then.
    ui::JobWindow::run(parent, kind.caption, QStringLiteral("Račun št. %1").arg(invoice),
                       [&](const ui::JobWindow::Progress&) { h = kind.run(station, invoice); });
    Prompter& p = station.prompter();
    if (h.status == HandOver::Already) {
        p.error(kind.already);
        return;
    }
    const QStringList said = bt::notes(h);
    if (said.isEmpty()) return;
    // Notes count as an error only when there was no target; with another status they are a
    // warning.
    if (h.status == HandOver::NoTarget)
        p.error(said.join('\n'));
    else
        p.message(QStringLiteral("Opozorilo"), said.join('\n'), Buttons::Ok, Answer::Ok, Icon::Warning);
}

std::int64_t invoiceArgument(const QString& argument) {
    // toLongLong() clears ok for text that is no number or exceeds 64 bits. " 12 " gives 12, while
    // "12a", "0" and an empty argument throw.
    bool ok = false;
    const std::int64_t n = argument.trimmed().toLongLong(&ok);
    if (!ok || n <= 0)
        throw Error(ErrorCode::Value, QStringLiteral("Številka računa je obvezna"),
                    QStringLiteral("open ") + argument);
    return n;
}

} // namespace zop::windows::transfers
