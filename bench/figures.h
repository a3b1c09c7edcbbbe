#pragma once
// zop-bench prints one table of named figures. Each measurement registers itself here and returns
// its figures; the program runs them all, or those whose name starts with an argument, on the
// sample installation of the run's size (bench/sample_installation.h).
#include <cstdint>
#include <string>
#include <vector>

namespace zop::bench {

struct Figure {
    std::string name; // the same at every size, so that the sizes line up in one table
    double value;
    std::string unit;
    std::string note;          // how it was measured, what it is measured against
    double target = 0;         // 0: none named
    bool atLeast = false;      // the target is a floor (pages a second), not a ceiling
    std::int64_t targetAt = 0; // the size the target is named for; 0: every size
    bool misses(std::int64_t movements) const {
        if (target == 0 || (targetAt != 0 && targetAt != movements)) return false;
        return atLeast ? value < target : value > target;
    }
};

// The run's size, in stock movements asked of the sample firm (100,000 unless set).
std::int64_t movements();
void setMovements(std::int64_t n);

using Measure = std::vector<Figure> (*)();

struct Registration {
    Registration(const char* name, Measure measure, bool byDefault = true);
};

} // namespace zop::bench
