#include "windows/sales/prejprenos.h"

#include "books/purchasing/copy_lines.h"
#include "books/sales/customer_order.h"
#include "books/schema/columns.h"
#include "store/cursor.h"
#include "windows/sales/dobavnos.h"

namespace zop::windows::sales {

namespace col = zop::col;

Prejprenos::Prejprenos(ui::DocumentWindow& note, ui::CopySource& orderLines)
    : CopyWindow(note, orderLines, QStringLiteral("prejprenos"), QStringLiteral("Prejeta naročila PP"),
                 QStringLiteral("Vsi prejeta naročila"), [&note] { return Dobavnos(note).run(); }) {
    setWindowTitle(QString());
    listColumn(QStringLiteral("sif_dok"), 8);
    listColumn(QStringLiteral("sif_ar"));
    listColumn(QStringLiteral("naz_ar"));
    listColumn(QStringLiteral("kolicina"), 11);
    listColumn(QStringLiteral("odprema"), 11);
    listColumn(QStringLiteral("cena"), 11);
}

// The customer's open lines; under the second option every line, delivered in full or not. An order
// line is proposed, and counts what was delivered, as an order to a supplier does.
bool Prejprenos::listed(const store::Row& orderLine, bool everyone) const {
    return everyone || books::sales::stillToDeliver(orderLine);
}

void Prejprenos::propose(store::Row& line, const store::Row& orderLine) {
    books::purchasing::proposeFromOrder(line, orderLine);
}

void Prejprenos::written(const store::Row& line) {
    source().edit([&](store::Row& o) { books::purchasing::countReceived(o, line[col::kolicina]); });
}

} // namespace zop::windows::sales
