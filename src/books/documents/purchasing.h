#pragma once
// The purchasing documents.
#include "books/document_kind.h"

namespace zop::books::documents {

const DocumentKind& goodsReceipt();
// A receipt header of partner levellingPartner(), on the receipts' series.
const DocumentKind& levelling();
const DocumentKind& supplierOrder();
const DocumentKind& consignment();

// The partner code that makes a receipt header a levelling document.
QString levellingPartner();

} // namespace zop::books::documents
