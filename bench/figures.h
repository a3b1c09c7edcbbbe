#pragma once
// zop-bench prints one table of named figures. Each measurement registers itself here and returns
// its figures; the program runs them all, or those whose name starts with an argument. A long
// measurement runs only when an argument names it.
#include <string>
#include <vector>

namespace zop::bench {

struct Figure {
    std::string name;
    double value;
    std::string unit;
    std::string note; // what it is measured against, or the target
};

using Measure = std::vector<Figure> (*)();

struct Registration {
    Registration(const char* name, Measure measure, bool byDefault = true);
};

} // namespace zop::bench
