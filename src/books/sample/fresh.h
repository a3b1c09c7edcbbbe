#pragma once
// A bare installation for the sample while set-up's own fresh installation is not there yet: the
// folders, the databases with every declared table, and the document counters at 0. Free tables
// need the DBF backend and are left out.
#include <QString>

namespace zop::store {
class Installation;
}

namespace zop::books::sample {

void makeBareInstallation(const store::Installation& installation, const QString& dataFolder);

} // namespace zop::books::sample
