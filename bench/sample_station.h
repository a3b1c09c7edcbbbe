#pragma once
// The run's sample installation with a station logged into it: what a window's measurement opens
// its window on.
#include "bench/measure.h"
#include "bench/sample_installation.h"
#include "books/station.h"

#include <memory>

namespace zop::bench {

class SampleStation {
public:
    // `articles`: the code list as long as a figure names; 0 the firm's own.
    explicit SampleStation(int articles = 0);
    // Answered by `prompts`, which must outlive the station.
    SampleStation(Prompter& prompts, int articles = 0);
    books::Station& station() { return *station_; }
    store::Connection& connection() { return *connection_; }
    const SampleInstallation& sample() const { return sample_; }
    QString data() const { return sample_.data(); }
    std::int64_t movements() const { return sample_.movements(); }

private:
    SampleInstallation sample_;
    std::unique_ptr<store::Connection> connection_;
    NoQuestions none_;
    std::unique_ptr<books::Station> station_;
};

} // namespace zop::bench
