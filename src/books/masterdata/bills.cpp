/*
 * Gives the order in which a bill's tables are saved and loads the articles to choose components
 * from.
 */
#include "books/masterdata/bills.h"

#include "store/sqlite.h"
#include "store/workspace.h"

namespace zop::books {

store::SavePlan billPlan() {
    store::SavePlan plan;
    plan.order = {QStringLiteral("arti"), QStringLiteral("sest")};
    return plan;
}

std::vector<ArticleCopy> articleCopies(store::Connection& c) {
    std::vector<ArticleCopy> out;
    store::Statement st = c.prepare("SELECT sif_ar, naz_ar, ean_ar, sif_gr, em_ar FROM \"kopija arti\"");
    // Each text is trimmed at both ends, so a copy's code has to be compared with trimmed codes.
    while (st.step())
        out.push_back({st.text(0).trimmed(), st.text(1).trimmed(), st.text(2).trimmed(), st.text(3).trimmed(),
                       st.text(4).trimmed()});
    return out;
}

} // namespace zop::books
