/*
 * Enters the deposits of a day and prints them by date. The constructor hands the fields and
 * review columns to the base window, which then drives the overridden methods. Leaving a field for
 * a number of pieces runs count(), which works out the cash on the current row and shows it; both
 * toolbar reports go through printDay().
 */
#include "windows/retail/malopolo.h"

#include "books/retail/till_line.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/cursor.h"
#include "ui/binding.h"
#include "ui/boxes.h"

#include <QHBoxLayout>

namespace zop::windows::retail {

Malopolo::Malopolo(books::Station& station)
    : CodeListWindow(station, QStringLiteral("malopolo"), tables::malopolo, QStringLiteral("datum_dok")) {
    date("Datum pologa", col::datum_dok);
    // One entry for each piece, from 10000 down to 0,5; a new piece needs its column here and a
    // share in countCash(), which does the sum.
    static const std::pair<const char*, NumberCol> pieces[] = {
        {"Sit 10000", col::sit10000}, {"Sit 5000", col::sit5000}, {"Sit 1000", col::sit1000},
        {"Sit 500", col::sit500},     {"Sit 200", col::sit200},   {"Sit 100", col::sit100},
        {"Sit 50", col::sit50},       {"Sit 20", col::sit20},     {"Sit 10", col::sit10},
        {"Sit 5", col::sit5},         {"Sit 2", col::sit2},       {"Sit 1", col::sit1},
        {"Sit 0,5", col::sit05}};
    const QString counts = QStringLiteral("9999999999"), amounts = QStringLiteral("9,999,999,999,999,999.99");
    // The pieces share one handler that recounts from the whole row, so the order in which they
    // are filled in does not matter.
    for (const auto& [caption, column] : pieces)
        number(QString::fromUtf8(caption), column, counts).onLeave([this] {
            count();
            return true;
        });
    auto& cash = number("Polog gotovine", col::pologgot, amounts);
    // The amount follows from the pieces, so it stays closed to typing even while the row is
    // edited.
    cash.alwaysReadOnly();
    cash.setFocusPolicy(Qt::NoFocus); // counted, never typed
    nextColumn();
    number("Polog Čeki", col::pologceki, amounts);
    number("Polog Kartice", col::pologkart, amounts);
    heading(QStringLiteral("Stroški"));
    static const std::pair<NumberCol, TextCol> others[] = {{col::polog_dr1, col::polog_dr1n},
                                                           {col::polog_dr2, col::polog_dr2n},
                                                           {col::polog_dr3, col::polog_dr3n}};
    // Each amount beside its name, as the clerk writes them on the slip.
    for (const auto& [amount, name] : others) {
        auto* pair = new QWidget;
        auto* line = new QHBoxLayout(pair);
        line->setContentsMargins(0, 0, 0, 0);
        auto& named = field<ui::TextBox>(ui::Binding::column(rows(), name));
        named.setFixedWidth(ui::widthFor(&named, 31));
        auto& value = field<ui::NumberBox>(ui::Binding::column(rows(), amount));
        value.mask(amounts);
        // The mask has 24 characters, so the box is made 25 wide.
        value.setFixedWidth(ui::widthFor(&value, int(amounts.size()) + 1));
        line->addWidget(&named);
        line->addWidget(&value);
        // The pair goes in as one entry without a caption, since the name typed in its left box
        // serves as one.
        entry(QString(), *pair);
    }
    reviewWith({{"Datum pologa", col::datum_dok},
                {"Polog gotovine", col::pologgot},
                {"Polog Čeki", col::pologceki},
                {"Polog Kartice", col::pologkart},
                {"Stroški 1", col::polog_dr1},
                {"Stroški 2", col::polog_dr2},
                {"Stroški 3", col::polog_dr3}});
    opened();
}

// Adds the two reports that pregled() and tisk() implement here; the base decides on the other
// operations.
bool Malopolo::supplies(ui::Op op) const {
    if (op == ui::Op::Pregled || op == ui::Op::Tisk) return true;
    return CodeListWindow::supplies(op);
}

void Malopolo::fillNew(store::Row& row) {
    row.set(col::datum_dok, station().today());
}

// Leaving a field while merely browsing, or with no current row, must not write, hence the check
// before the edit.
void Malopolo::count() {
    if (!editing() || rows().atEnd()) return;
    rows().edit([](store::Row& r) { books::retail::countCash(r); });
    refresh();
}

// The deposits of the current row's date, all of them.
void Malopolo::printDay(bool printer) {
    if (rows().atEnd()) return;
    // The date is copied before the walk over the rows, so the comparison does not depend on where
    // the cursor stands meanwhile.
    const QDate day = rows()[col::datum_dok];
    std::vector<store::Row> same;
    // With two deposits on the current date and one on the day before, the two are printed,
    // whichever of them is current.
    rows().forEach([&](const store::Row& r) {
        if (r[col::datum_dok] == day) same.push_back(r);
    });
    print(QStringLiteral("MALOPOLO"), std::move(same), printer);
}

void Malopolo::pregled() {
    printDay(false);
}

void Malopolo::tisk() {
    printDay(true);
}

} // namespace zop::windows::retail
