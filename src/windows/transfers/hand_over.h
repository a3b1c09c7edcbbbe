#pragma once
// The hand-over of one invoice, as a window that does its work while it opens and closes itself;
// what is worth telling is told once it has closed. For the invoice window's buttons and the
// console; the pickers hand over many at once.
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace zop::books {
class Station;
}
namespace zop::books::transfers {
struct HandOver;
}

namespace zop::windows::transfers {

using books::transfers::HandOver;

// One kind of hand-over: its caption, the rule, and the refusal of a document handed over already;
// how a batch names one document and what its job window says.
struct Kind {
    QString caption;
    std::function<HandOver(const books::Station&, std::int64_t)> run;
    QString already;
    QString document = QStringLiteral("Račun št. %1: ");
    QString batch = QStringLiteral("Prenašam račune");
};
Kind toLedger();      // prenos_jta: into the ledger's database
Kind toLedgerFiles(); // prenos_jt_racu: into the DBF files in the settings' ledger folder
Kind toVatBook();     // prenosir: into the book of issued invoices

// Hands the stored invoice over. An invoice handed over already, here or by another station a
// moment ago, is refused with the kind's message; the invoice window refreshes itself afterwards.
void handOver(books::Station& station, const Kind& kind, std::int64_t invoice, QWidget* parent);

// The invoice number a console argument gives; an Error when it gives none.
std::int64_t invoiceArgument(const QString& argument);

} // namespace zop::windows::transfers
