// The purchasing windows over the sample firm: the receipt, consignment and order windows open and
// paint; their reviews move to the next partner (target 50 ms). 100,000 movements by default,
// 1,000,000 when named ("zop-bench purchasing-windows-1000000").
#include "bench/window_figures.h"
#include "windows/purchasing/kons.h"
#include "windows/purchasing/konspre.h"
#include "windows/purchasing/naro.h"
#include "windows/purchasing/naropre.h"
#include "windows/purchasing/prev.h"
#include "windows/purchasing/prevpre.h"

namespace zop::bench {

namespace {

std::vector<Figure> measure(std::int64_t movements) {
    using namespace windows::purchasing;
    SampleStation sample(movements);
    const std::string of = ", " + std::to_string(movements) + " movements";
    return {opensIn("receipt window" + of, sample, window<Prev>()),
            opensIn("consignment window" + of, sample, window<Kons>()),
            opensIn("order window" + of, sample, window<Naro>()),
            movesIn("order window: next order" + of, sample, window<Naro>(), ""),
            movesIn("receipt review: next partner" + of, sample, window<Prevpre>(), "50"),
            movesIn("consignment review: next partner" + of, sample, window<Konspre>(), "50"),
            movesIn("order review: next partner" + of, sample, window<Naropre>(), "50")};
}

const Registration quick("purchasing windows", [] { return measure(100000); });
const Registration large(
    "purchasing-windows-1000000", [] { return measure(1000000); }, false);

} // namespace

} // namespace zop::bench
