/*
 * Brings proforma lines into a delivery note and lowers the proforma by what was taken. There are
 * two paths. A single line goes through the Dobavnos window, with propose() filling it beforehand
 * and written() lowering the source afterwards. The tick box copies a whole proforma without that
 * window, so copyProforma() has to issue the stock and lower the source itself.
 */
#include "windows/sales/predprenos.h"

#include "books/sales/proforma.h"
#include "books/schema/columns.h"
#include "books/stock/live_stock.h"
#include "store/cursor.h"
#include "ui/document.h"
#include "windows/sales/dobavnos.h"

#include <vector>

namespace zop::windows::sales {

namespace col = zop::col;

// The note is captured by reference, so it must outlive this window.
Predprenos::Predprenos(ui::DocumentWindow& note, ui::CopySource& proformaLines)
    : CopyWindow(note, proformaLines, QStringLiteral("predprenos"), QStringLiteral("Predračuni PP"),
                 QStringLiteral("Vsi predračuni"), [&note] { return Dobavnos(note).run(); }) {
    listColumn(QStringLiteral("sif_dok"), 8);
    listColumn(QStringLiteral("sif_ar"));
    listColumn(QStringLiteral("naz_ar"));
    listColumn(QStringLiteral("kolicina"), 11);
    listColumn(QStringLiteral("cena"), 11);
    listColumn(QStringLiteral("naz_pp"));
    tickBox(QStringLiteral("Celoten predračun"), [this] { return copyProforma(); });
}

// The partner's lines with something left; every proforma line of anyone under "Vsi predračuni".
bool Predprenos::listed(const store::Row& proformaLine, bool everyone) const {
    return everyone || books::sales::leftToDeliver(proformaLine);
}

void Predprenos::propose(store::Row& line, const store::Row& proformaLine) {
    books::sales::proposeFromProforma(line, proformaLine);
}

// Lowers by the quantity on the note's line, not the one offered: if 10 were offered and 4
// written, the proforma goes down by 4. The source cursor must still stand on the line that was
// copied.
void Predprenos::written(const store::Row& line) {
    source().edit([&](store::Row& p) { books::sales::lowerProformaLine(p, line[col::kolicina]); });
}

// Each listed line of the chosen proforma, by its own identity, so that look-alike lines each count.
bool Predprenos::copyProforma() {
    store::Cursor& from = source();
    if (from.atEnd()) return false;
    const Decimal proforma = from[col::sif_dok];
    // The record numbers are gathered before anything is changed. Lowering a line can drop it from
    // the list, since listed() asks what is left, and that would disturb a walk still under way.
    std::vector<std::int64_t> chosen;
    from.forEach([&](const store::Row& r) {
        if (r[col::sif_dok] == proforma) chosen.push_back(r.recno());
    });
    ui::DocumentWindow& note = document();
    for (std::int64_t at : chosen) {
        // A line that can no longer be reached is passed over whole: not copied, not issued and
        // not lowered.
        if (!from.goTo(at)) continue;
        // A copy of the row, so the quantity used for both the stock and the proforma is the one
        // from before the lowering.
        const store::Row proformaLine = from.row();
        // A line whose article is not found is still copied, with a blank article row standing in.
        const store::Row article =
            sourceArticle().atEnd() ? store::Row::blank(sourceArticle().layout(), {}) : sourceArticle().row();
        note.lines().append();
        note.lines().edit([&](store::Row& l) { books::sales::copyWholeLine(l, proformaLine, article); });
        const Decimal q = proformaLine[col::kolicina];
        // Stock is issued just for an article that exists and has skl_ar set; the proforma line is
        // lowered either way.
        if (!note.article().atEnd() && note.article()[col::skl_ar])
            note.article().edit([&](store::Row& a) { books::stock::issue(a, q); });
        from.edit([&](store::Row& p) { books::sales::lowerProformaLine(p, q); });
    }
    return !chosen.empty();
}

} // namespace zop::windows::sales
