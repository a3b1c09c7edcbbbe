#pragma once
// The documents of the stock itself.
#include "books/document_kind.h"

namespace zop::books::documents {

const DocumentKind& inventoryCount();

} // namespace zop::books::documents
