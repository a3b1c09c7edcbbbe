#include "windows/masterdata/siobre.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/list_box.h"

namespace zop::windows::masterdata {

namespace col = zop::col;

namespace {

// The period kinds in the list's order, with the days stored for each.
const std::vector<ui::ListBox::Item>& periods() {
    static const std::vector<ui::ListBox::Item> list = {
        {"365", {"Letna"}},    {"366", {"Letna na prestopno leto"}},
        {"182", {"Polletna"}}, {"30", {"Mesečna"}},
        {"15", {"15-dnevna"}}, {"7", {"Tedenska"}},
        {"1", {"Dnevna"}},
    };
    return list;
}

Decimal days(const store::Value& v) {
    return Decimal::mustParse(std::get<QString>(v).toStdString());
}

} // namespace

Siobre::Siobre(books::Station& station)
    : CodeListWindow(station, QStringLiteral("siobre"), tables::obre, QStringLiteral("datum_obr"))
    , shown_(std::make_shared<store::Value>(QStringLiteral("365"))) {
    auto& date = this->date("Datum spremembe", col::datum_obr);
    number("Realna Stopnja", col::realna, "999999.999");
    number("Revalorizacijska Stopnja", col::revalorizacijska, "999999.999");
    period_ = &field<ui::ListBox>(ui::Binding::text(shown_, 3));
    period_->items(periods());
    entry("Vrsta stopnje", *period_);
    connect(period_, &QComboBox::activated, this, [this] { choosePeriod(); });
    requireKey(date, "Datum je obvezen");
    reviewWith({{"Datum spremembe", col::datum_obr},
                {"Realna Stopnja", col::realna},
                {"Revalorizacijska Stopnja", col::revalorizacijska},
                {"Vrsta", col::vrsta}});
    opened();
}

void Siobre::fillNew(store::Row& row) {
    row.set(col::datum_obr, station().today());
}

// A chosen kind goes into the current row at once.
void Siobre::choosePeriod() {
    if (!editing() || rows().atEnd()) return;
    rows().set(col::vrsta, days(*shown_));
}

// Stands on the held row `id`; the list is short, so it is walked.
bool Siobre::standOn(std::int64_t id) {
    for (bool on = rows().first(); on; on = rows().next())
        if (rows().row().recno() == id) return true;
    return false;
}

// A new row takes the kind the list shows, needs a date and may not repeat one: of a stored row or
// of a row held here, the deleted ones not counting.
bool Siobre::checked() {
    std::vector<std::int64_t> added;
    std::map<QDate, int> dates;
    rows().forEach([&](const store::Row& r) {
        if (store::isAdded(r.recno())) added.push_back(r.recno());
        ++dates[r[col::datum_obr]];
    });
    for (std::int64_t id : added) {
        if (!standOn(id)) continue;
        rows().set(col::vrsta, days(*shown_));
        const QDate date = rows()[col::datum_obr];
        QString refused;
        if (date.isNull())
            refused = QStringLiteral("Datum je obvezen");
        else if (dates[date] > 1)
            refused = QStringLiteral("Datum že obstaja");
        if (refused.isEmpty()) continue;
        refresh();
        prompter().error(refused);
        keyField()->widget()->setFocus();
        return false;
    }
    return true;
}

} // namespace zop::windows::masterdata
