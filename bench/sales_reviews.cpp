// The sales reviews over the sample firm move to the next partner (target 50 ms): invoices,
// delivery notes and credit notes.
#include "bench/window_figures.h"
#include "windows/sales/dobapre.h"
#include "windows/sales/dobrpre.h"
#include "windows/sales/racupre.h"

namespace zop::bench {

namespace {

std::vector<Figure> measure() {
    using namespace windows::sales;
    SampleStation sample;
    return {movesIn("invoice review: next partner", sample, window<Racupre>(), 50),
            movesIn("delivery-note review: next partner", sample, window<Dobapre>(), 50),
            movesIn("credit-note review: next partner", sample, window<Dobrpre>(), 50)};
}

const Registration registered("sales reviews", measure);

} // namespace

} // namespace zop::bench
