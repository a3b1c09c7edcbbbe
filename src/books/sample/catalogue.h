#pragma once
// The goods the sample firm trades in: groups with their tax code, web discount and margins, and
// the base names that, with a variant word, become articles.
#include "core/decimal.h"

#include <vector>

namespace zop::books::sample {

enum class GoodsKind { Pieces, Weighed, Composite, Service };

struct BaseArticle {
    const char* name;
    const char* unit;
    int priceLow, priceHigh; // supplier price in tolars
};

struct GoodsGroup {
    const char* code;
    const char* name;
    const char* taxCode;
    int webDiscount;           // percent
    int marginLow, marginHigh; // percent over the purchase price with VAT
    GoodsKind kind;
    std::vector<BaseArticle> bases;
};

const std::vector<GoodsGroup>& goodsGroups();
const std::vector<const char*>& variantWords();

// Shelf prices end in whole tolars, above a thousand in tens.
Decimal shelfPrice(const Decimal& exact);

} // namespace zop::books::sample
