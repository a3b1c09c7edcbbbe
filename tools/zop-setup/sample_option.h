#pragma once
// zop-setup's "--sample N": a sample firm with a year of trade added to the fresh installation.
#include <QStringList>
#include <cstdint>
#include <optional>

namespace zop::store {
class Installation;
}

namespace zop::setup {

// Takes "--sample N" (or "--sample=N") out of the arguments. An N that is not a whole number above
// 0 is an Error.
std::optional<std::int64_t> takeSampleOption(QStringList& arguments);
// Adds the firm and says on standard output what was made and how long it took.
void addSampleFirm(const store::Installation& installation, const QString& dataFolder,
                   std::int64_t movements);

} // namespace zop::setup
