/*
 * Turns the delivery-note line into a loan line by switching off the net tiers and replacing two
 * steps: the offer of a changed price to the article and the completion of the line.
 */
#include "windows/sales/revevnos.h"

#include "books/sales/sales_line.h"
#include "books/schema/columns.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "ui/document.h"

namespace zop::windows::sales {

namespace col = zop::col;

Revevnos::Revevnos(ui::DocumentWindow& loan)
    : Dobavnos(loan) {
    withoutNetTiers();
}

// Whatever the retail or wholesale mode; the retail price stays.
void Revevnos::offerPriceBack() {
    if (!hasArticle()) return;
    const Decimal price = line()[col::cena];
    // An unchanged price raises no question; a changed one reaches the article only on Yes, with
    // No as the preset answer.
    if (price == article()[col::pcena_ar]) return;
    if (document().prompter().message(QStringLiteral("Sprememba"),
                                      QStringLiteral("Želiš spremeniti ceno v šifrantu?"), Buttons::YesNo,
                                      Answer::No, Icon::Question) == Answer::Yes)
        article().edit([&](store::Row& a) { a.set(col::pcena_ar, price); });
}

void Revevnos::complete(store::Row& line) {
    books::sales::completeLoanLine(line, rate());
    // A line without an article gets an empty tax code, as there is no article row to read.
    line.set(col::sif_da, hasArticle() ? QString(article()[col::sif_da]) : QString());
}

} // namespace zop::windows::sales
