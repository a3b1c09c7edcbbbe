/*
 * Turns the result of a hand-over into sentences for the user. A missing target yields its
 * ready-made message alone; for the other statuses the sentences depend on the counts and lists in
 * the result, so one hand-over can yield two.
 */
#include "books/transfers/outcome.h"

namespace zop::books::transfers {

namespace {

QString accountName(const QString& column) {
    static const char* const names[] = {"kupca", "DDV 19 %", "DDV 8 %", "blaga", "storitev"};
    // The last digit picks the name: racu_kon3 gives 3, index 2, "DDV 8 %". A last character that
    // is no digit converts to 0, index -1, and the column's own name is shown.
    int i = column.right(1).toInt() - 1;
    return i >= 0 && i < 5 ? QString::fromUtf8(names[i]) : column;
}

} // namespace

QStringList notes(const HandOver& h) {
    const QString invoice = QStringLiteral("Račun št. %1: ").arg(h.invoice);
    QStringList out;
    switch (h.status) {
    case HandOver::NoTarget:
        out << h.target;
        return out;
    case HandOver::NoInvoice: // what is not stored, or has no lines, goes nowhere, as always
    case HandOver::NoLines:
    case HandOver::Already:
    case HandOver::Done:
        break;
    }
    if (h.leftOut > 0)
        out << invoice +
                   (h.byRate
                        ? QStringLiteral("vrstic z drugo stopnjo DDV (ne 19, 8 ali 0 %) ni v prenosu: %1")
                        : QStringLiteral(
                              "vrstic z drugo tarifno številko (ne 1, 2 ali BREZ) ni v prenosu: %1"))
                       .arg(h.leftOut);
    if (!h.emptyAccounts.isEmpty()) {
        QStringList names;
        for (const QString& c : h.emptyAccounts)
            names << accountName(c) + QStringLiteral(" (") + c + ')';
        out << invoice + QStringLiteral("knjižba ni uravnotežena, v nastavitvah ni konta ") +
                   names.join(QStringLiteral(", "));
    }
    return out;
}

} // namespace zop::books::transfers
