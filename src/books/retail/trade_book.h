#pragma once
// The trade books of the shop, built into the run that prints them: the retail book TDR (goods kept
// in stock at retail value with VAT: what came in, what went out, the discounts, and the balance
// carried into the chosen range) and the services book TS (takings and delivery notes of articles
// not kept in stock). The rows have the columns of evid, but nothing is written: two stations
// building a book at once each print their own rows.
#include "books/report_rows.h"
#include "books/retail/book_progress.h"

#include <QDate>

namespace zop::books::retail {

// TDR from datum1 to datum2, numbered in stev from 1 in date order, after one opening row without
// a date that carries the balance of everything before datum1 (without datum1: the opening stock
// alone). An empty datum2 sets no upper end. Seven stages: the opening stock, receipts, takings,
// delivery notes, counts, the notes' discounts and the till's.
PrintRows retailTradeBook(store::Connection& c, const QDate& datum1, const QDate& datum2,
                          const BookProgress& progress = {});

// TS over the whole year, numbered in stev from 1 in date order. Two stages: takings, delivery notes.
PrintRows servicesTradeBook(store::Connection& c, const BookProgress& progress = {});

// TDE: the movements of TEMP as the stock engine last wrote them, summed per date and document by
// the view MALOTRDE, with the sums as money.
PrintRows wholesaleTradeBook(store::Connection& c);

} // namespace zop::books::retail
