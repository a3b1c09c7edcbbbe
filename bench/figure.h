#pragma once
// One figure of zop-bench: what is measured, its target, and how. Each figure lives in a file
// `*_figure.cpp` of its own and registers itself:
//
//     static const zop::bench::Registered sample{{"sample-10000", "< 2 s", true, [] { ... }}};
#include <QString>
#include <functional>
#include <vector>

namespace zop::bench {

struct Measured {
    QString value; // as the table shows it, with its unit
    bool met;
};

struct Figure {
    QString name;   // what the command line chooses it by
    QString target; // as the table shows it
    bool quick;     // part of the default run
    std::function<Measured()> measure;
};

std::vector<Figure>& figures();

struct Registered {
    explicit Registered(Figure f) { figures().push_back(std::move(f)); }
};

// Seconds of wall time, with one decimal.
QString seconds(double s);

} // namespace zop::bench
