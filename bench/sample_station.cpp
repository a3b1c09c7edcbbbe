/*
 * Makes the sample copy, its connection and a station over both, in that order, then logs in.
 */
#include "bench/sample_station.h"

namespace zop::bench {

SampleStation::SampleStation(int articles)
    : SampleStation(none_, articles) {}

// The comma runs application() before the sample is copied.
SampleStation::SampleStation(Prompter& prompts, int articles)
    : sample_((application(), articles))
    , connection_(sample_.connect())
    , station_(
          std::make_unique<books::Station>(sample_.installation(), sample_.data(), *connection_, prompts)) {
    station_->logIn({QStringLiteral("1"), QStringLiteral("B"), 5});
}

} // namespace zop::bench
