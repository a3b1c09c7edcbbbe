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

// The data folder for the sample when the caller names none: its name is the year of trade.
QString defaultDataFolder();

struct Report {
    std::int64_t movements = 0; // stock-moving lines written
    int articles = 0, partners = 0;
};

// Adds the firm to a fresh installation: the code lists (beside the rows it already has), the
// year's documents in `dataFolder` with the articles' live stock as they leave it, and the
// counters at the last number used, all in one transaction; then the company's data into the
// settings row. A data folder named by a year is traded in that year, any other in 2001.
Report addSample(const store::Installation& installation, const QString& dataFolder, std::int64_t movements);

} // namespace zop::books::sample
