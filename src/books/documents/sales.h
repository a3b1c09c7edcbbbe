#pragma once
// The sales documents.
#include "books/document_kind.h"

namespace zop::books::documents {

const DocumentKind& deliveryNote();
// Its lines are the delivery notes it bills, joined on sif_ra.
const DocumentKind& invoice();
const DocumentKind& creditNote();
const DocumentKind& proforma();
const DocumentKind& customerOrder();
const DocumentKind& loan();
const DocumentKind& serviceOrder();
// Its Save is its stock rule's (books::stock::WorkOrderStock), in this plan.
const DocumentKind& workOrder();

} // namespace zop::books::documents
