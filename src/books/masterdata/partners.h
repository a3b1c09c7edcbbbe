#pragma once
// The rules of the partner list that its window applies: the code New proposes, the payer block
// copied from the supplier's, and the envelope marks turned over for every partner at once.
#include <QString>

namespace zop::store {
class Connection;
class Cursor;
class Row;
} // namespace zop::store

namespace zop::books {

// The highest number the partners' codes begin with, plus one, as plain digits: a code counts with
// the number its leading digits form, one that begins otherwise as 0. Deleted partners do not count.
QString nextPartnerCode(store::Cursor& partners);

// The payer's name, name lines, address, post code and town become the supplier's.
void copySupplierToPayer(store::Row& partner);

// Every partner's envelope mark turned over, in one transaction.
void invertEnvelopeMarks(store::Connection& c);

} // namespace zop::books
