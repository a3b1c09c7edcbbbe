#include "bench/sample_station.h"

#include "books/sample/sample.h"
#include "books/setup/installation.h"

#include <stdexcept>

namespace zop::bench {

SampleStation::SampleStation(std::int64_t movements) {
    application();
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
    books::setup::Options fresh;
    fresh.year = books::sample::defaultDataFolder();
    fresh.report = [](const QString&) {};
    books::setup::createInstallation(dir_.path(), fresh);
    installation_ = std::make_unique<store::Installation>(dir_.path());
    books::sample::addSample(*installation_, fresh.year, movements);
    data_ = dir_.filePath(fresh.year);
    connection_ = installation_->connect(data_);
    station_ = std::make_unique<books::Station>(*installation_, data_, *connection_, prompts_);
    station_->logIn({QStringLiteral("1"), QStringLiteral("B"), 5});
}

} // namespace zop::bench
