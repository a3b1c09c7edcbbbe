#include "books/purchasing/opening_balance.h"

#include "books/purchasing/purchase_line.h"
#include "books/schema/columns.h"
#include "store/cursor.h"
#include "store/workspace.h"

namespace zop::books::purchasing {

store::SavePlan openingBalancePlan() {
    store::SavePlan plan;
    plan.order = {QStringLiteral("arti"), QStringLiteral("zacearti")};
    return plan;
}

Decimal openingBalanceTotal(store::Cursor& lines, int decimals) {
    Decimal total;
    // Only the three columns the value needs: a year's opening balance is a long list.
    lines.forEach([&](const store::Row& l) { total += netValue(l); },
                  {QStringLiteral("kolicina"), QStringLiteral("cena"), QStringLiteral("rabat")});
    return total.rounded(decimals);
}

} // namespace zop::books::purchasing
