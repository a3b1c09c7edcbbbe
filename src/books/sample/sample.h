#pragma once
// A believable Slovenian firm with a year of trade, for tests, benchmarks and screenshots: code
// lists, and about as many stock movements as asked for, of every kind. The same number gives the
// same rows, byte for byte.
#include <QString>
#include <cstdint>

namespace zop::store {
class Installation;
}

namespace zop::books::sample {

// The data folder of the sample's year, beside the installation's shared folders.
QString dataFolder();

struct Report {
    std::int64_t movements = 0; // stock-moving lines written
    int articles = 0, partners = 0;
};

// Adds the firm to a fresh installation whose data folder is dataFolder(): the code lists, the
// year's documents with the articles' live stock as they leave it, and the counters at the last
// number used, all in one transaction; then the company's data into the settings row.
Report addSample(const store::Installation& installation, std::int64_t movements);

} // namespace zop::books::sample
