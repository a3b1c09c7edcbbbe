#pragma once
// Slovenian names, streets and towns for the sample's partners and people.
#include <QString>
#include <vector>

namespace zop::books::sample {

struct Town {
    int postCode;
    const char* name;
};

const std::vector<Town>& towns();
const std::vector<const char*>& firstNames();
const std::vector<const char*>& surnames();
const std::vector<const char*>& streets();

} // namespace zop::books::sample
