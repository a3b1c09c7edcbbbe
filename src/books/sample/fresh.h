#pragma once
// A bare installation for the sample while set-up's own fresh installation is not there yet: the
// folders, the databases with every declared table, the settings table, the label queue and the
// interest table, and the document counters at 0.
#include <QString>

namespace zop::store {
class Installation;
}

namespace zop::books::sample {

void makeBareInstallation(const store::Installation& installation, const QString& dataFolder);

} // namespace zop::books::sample
