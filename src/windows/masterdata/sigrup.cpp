#include "windows/masterdata/sigrup.h"

#include "books/masterdata/groups.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "report/layout.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/preview_print.h"

namespace zop::windows::masterdata {

namespace col = zop::col;
using ui::Binding;

Sigrup::Sigrup(books::Station& station)
    : CodeListWindow(station, QStringLiteral("sigrup"), tables::grup, QStringLiteral("sif_gr"))
    , articles_(&workspace().open(tables::arti).orderBy(QStringLiteral("sif_gr"))) {
    setWindowTitle(QStringLiteral("Glavne grupe"));
    auto& code = text("Šifra glavne grupe", col::sif_gr);
    code.upperCase();
    text("Naziv grupe", col::naz_gr);
    text("Rang za Web", col::rang_gr);
    entry({}, field<ui::CheckBox>(QStringLiteral("Prikažem v WEB"), Binding::column(rows(), col::web_gr)));
    number("Popust za Web", col::popust_gr, "99.99", {}, "%");
    entry({}, field<ui::CheckBox>(QStringLiteral("Zaloga"), Binding::column(rows(), col::wzaloga_ar)));
    requireKey(code, "Šifra je prazna");
    reviewWith({{"Šifra grupe", col::sif_gr}, {"Naziv grupe", col::naz_gr}});
    // The group prints have no layout of their own: the user chooses the file each time.
    ui::keepOutOfStates(&printsBy(QStringLiteral("sif_gr"),
                                  {{QStringLiteral("Pregled"), {}}, {QStringLiteral("Izpis"), {}, true}}));
    opened();
}

// Asked at every save, changed discount or not; Yes pushes it into the group's articles in the same
// transaction as the group's row, so a refused row leaves the articles as they were.
store::SaveResult Sigrup::write() {
    const bool push = prompter().yes(QStringLiteral("Pozor"),
                                     QStringLiteral("Spremenim popust za internet za vse artikle?"),
                                     Answer::No, Icon::Stop);
    const QString group = rows()[col::sif_gr];
    const Decimal discount = rows()[col::popust_gr];
    return workspace().saveWith([&] {
        if (push) books::pushGroupDiscount(*articles_, group, discount);
    });
}

} // namespace zop::windows::masterdata
