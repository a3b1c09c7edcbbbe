#pragma once
// A fresh installation with the sample firm of `movements`, and a station logged into it: what a
// window's measurement opens its window on.
#include "bench/measure.h"
#include "books/station.h"
#include "store/installation.h"
#include "store/sqlite.h"

#include <QTemporaryDir>
#include <memory>

namespace zop::bench {

class SampleStation {
public:
    explicit SampleStation(std::int64_t movements);
    books::Station& station() { return *station_; }
    store::Connection& connection() { return *connection_; }
    QString data() const { return data_; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<store::Installation> installation_;
    QString data_;
    std::unique_ptr<store::Connection> connection_;
    NoQuestions prompts_;
    std::unique_ptr<books::Station> station_;
};

} // namespace zop::bench
