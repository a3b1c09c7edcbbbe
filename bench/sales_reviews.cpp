// The sales reviews over the sample firm move to the next partner (target 50 ms): invoices,
// delivery notes and credit notes. 100,000 movements by default, 1,000,000 when named
// ("zop-bench sales-reviews-1000000").
#include "bench/window_figures.h"
#include "windows/sales/dobapre.h"
#include "windows/sales/dobrpre.h"
#include "windows/sales/racupre.h"

namespace zop::bench {

namespace {

std::vector<Figure> measure(std::int64_t movements) {
    using namespace windows::sales;
    SampleStation sample(movements);
    const std::string of = ": next partner, " + std::to_string(movements) + " movements";
    return {movesIn("invoice review" + of, sample, window<Racupre>(), "50"),
            movesIn("delivery-note review" + of, sample, window<Dobapre>(), "50"),
            movesIn("credit-note review" + of, sample, window<Dobrpre>(), "50")};
}

const Registration quick("sales reviews", [] { return measure(100000); });
const Registration large(
    "sales-reviews-1000000", [] { return measure(1000000); }, false);

} // namespace

} // namespace zop::bench
