// zop-bench [--movements N] [--tsv] [NAME...]: runs the registered measurements on the sample
// installation of N movements and prints their figures. zop-bench --table [NAME...]: the same at
// 10,000, 100,000 and 1,000,000 movements, each size in a process of its own, as one table.
#include "bench/figures.h"
#include "bench/sample_installation.h"
#include "bench/table.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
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

int usage() {
    std::fprintf(stderr, "zop-bench [--movements N] [--tsv] [NAME...]\nzop-bench --table [NAME...]\n");
    return 2;
}

// The figures of the measurements named, or of all that run by default; the count of those that failed.
int run(const std::vector<std::string>& names, std::vector<Figure>& figures) {
    auto wanted = [&](const char* name, bool byDefault) {
        if (names.empty()) return byDefault;
        for (const std::string& n : names)
            if (std::strncmp(name, n.c_str(), n.size()) == 0) return true;
        return false;
    };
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
    return failed;
}

} // namespace

Registration::Registration(const char* name, Measure measure, bool byDefault) {
    measures().push_back({name, measure, byDefault});
}

} // namespace zop::bench

int main(int argc, char** argv) {
    using namespace zop::bench;
    std::vector<std::string> names;
    bool table = false, tsv = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--table") {
            table = true;
        } else if (a == "--tsv") {
            tsv = true;
        } else if (a == "--movements") {
            if (++i == argc) return usage();
            char* end = nullptr;
            const long long n = std::strtoll(argv[i], &end, 10);
            if (*end || n <= 0) return usage();
            setMovements(n);
        } else if (a.starts_with("--")) {
            return usage();
        } else {
            names.push_back(a);
        }
    }
    if (table) return printTable(names);
    std::vector<Figure> figures;
    const int failed = run(names, figures);
    if (tsv)
        writeTsv(figures, stdout);
    else
        printFigures(figures, movements());
    return failed ? 1 : 0;
}
