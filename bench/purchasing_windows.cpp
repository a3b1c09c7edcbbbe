// The purchasing windows over the sample firm: the receipt, consignment and order windows open and
// paint; their reviews move to the next partner (target 50 ms).
#include "bench/window_figures.h"
#include "windows/purchasing/kons.h"
#include "windows/purchasing/konspre.h"
#include "windows/purchasing/naro.h"
#include "windows/purchasing/naropre.h"
#include "windows/purchasing/prev.h"
#include "windows/purchasing/prevpre.h"

namespace zop::bench {

namespace {

std::vector<Figure> measure() {
    using namespace windows::purchasing;
    SampleStation sample;
    return {opensIn("receipt window", sample, window<Prev>()),
            opensIn("consignment window", sample, window<Kons>()),
            opensIn("order window", sample, window<Naro>()),
            movesIn("order window: next order", sample, window<Naro>()),
            movesIn("receipt review: next partner", sample, window<Prevpre>(), 50),
            movesIn("consignment review: next partner", sample, window<Konspre>(), 50),
            movesIn("order review: next partner", sample, window<Naropre>(), 50)};
}

const Registration registered("purchasing windows", measure);

} // namespace

} // namespace zop::bench
