// zop-bench [NAME...]: runs the registered measurements and prints their figures as a table.
#include "bench/figures.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <utility>

namespace zop::bench {

namespace {
struct Registered {
    const char* name;
    Measure measure;
    bool byDefault;
};

std::vector<Registered>& measures() {
    static std::vector<Registered> all;
    return all;
}
} // namespace

Registration::Registration(const char* name, Measure measure, bool byDefault) {
    measures().push_back({name, measure, byDefault});
}

} // namespace zop::bench

int main(int argc, char** argv) {
    using namespace zop::bench;
    auto wanted = [&](const char* name, bool byDefault) {
        if (argc < 2) return byDefault;
        for (int i = 1; i < argc; ++i)
            if (std::strncmp(name, argv[i], std::strlen(argv[i])) == 0) return true;
        return false;
    };
    std::vector<Figure> figures;
    int failed = 0;
    for (const auto& [name, measure, byDefault] : measures()) {
        if (!wanted(name, byDefault)) continue;
        try {
            for (Figure& f : measure())
                figures.push_back(std::move(f));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", name, e.what());
            ++failed;
        }
    }
    std::printf("%-52s %12s  %-6s %s\n", "figure", "value", "unit", "note");
    for (const Figure& f : figures)
        std::printf("%-52s %12.3f  %-6s %s\n", f.name.c_str(), f.value, f.unit.c_str(), f.note.c_str());
    return failed ? 1 : 0;
}
