#include "books/line_tables.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"

namespace zop::books {

const std::vector<LineTable>& lineTables() {
    static const std::vector<LineTable> all = {
        {tables::zacearti, {col::kolicina}, true},            // opening balance
        {tables::invearti, {col::prejem, col::izdaja}, true}, // inventory count
        {tables::prevarti, {col::kolicina}, true},            // receipts, levellings, imports
        {tables::prevproi, {col::kolicina}, false},           // work-order materials
        {tables::dobaproi, {col::kolicina}, false},           // work-order products
        {tables::dobaarti, {col::kolicina}, true},            // delivery notes
        {tables::dobrarti, {col::kolicina}, true},            // credit and debit notes
        {tables::konsarti, {col::kolicina}, true},            // consignment receipts
        {tables::malodnev, {col::kolicina}, true},            // the retail journal
        {tables::revearti, {col::kolicina}, true},            // goods on loan
        {tables::servarti, {col::kolicina}, true},            // service-order parts
    };
    return all;
}

} // namespace zop::books
