#pragma once
// The installation every measurement runs on: the sample firm of the run's size, made once through
// this one path into a cache folder keyed by that size, and copied afresh for each measurement,
// which may change its copy as it likes. A figure that names a long code list asks for the articles
// it names; the firm's own are then copied under new codes up to that many.
#include "bench/figures.h"
#include "store/installation.h"
#include "store/sqlite.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace zop::bench {

// The one way an installation is made here, as `zop-setup --sample` makes it: set up in `folder` with
// the sample firm of `movements`.
struct Made {
    std::int64_t movements;
    double sampleSeconds; // the sample firm's making alone, as `zop-setup --sample` makes it
};
Made makeInstallation(const QString& folder, std::int64_t movements);

class SampleInstallation {
public:
    explicit SampleInstallation(int articles = 0);
    ~SampleInstallation();
    SampleInstallation(const SampleInstallation&) = delete;
    SampleInstallation& operator=(const SampleInstallation&) = delete;

    QString folder() const { return folder_; }
    QString data() const; // the data folder of the year
    store::Installation& installation() const { return *installation_; }
    std::unique_ptr<store::Connection> connect() const { return installation_->connect(data()); }
    std::int64_t movements() const { return made_; } // as many as the sample made
    int articles() const { return articles_; }

private:
    QString folder_;
    std::unique_ptr<store::Installation> installation_;
    std::int64_t made_ = 0;
    int articles_ = 0;
};

} // namespace zop::bench
