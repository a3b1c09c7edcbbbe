/*
 * Turns measured figures into text in three forms: an aligned list, tab-separated lines and a
 * Markdown table. For the table, printTable starts this same program once for each size with
 * `--tsv`, waits for it, and reads its standard output back with readTsv. Figures of different
 * sizes are matched by name alone, so a name has to stay the same from size to size to share a
 * row.
 */
#include "bench/table.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace zop::bench {

namespace {

// The heading row in printTable spells these sizes out by hand, so a change here needs the same
// change there, in the same order.
constexpr std::int64_t sizes[] = {10000, 100000, 1000000};

// Commas go in from the right, so an insertion doesn't shift the places still to come: 1234567
// becomes 1234,567 and then 1,234,567. The test i > 0 keeps 100 from becoming ",100".
std::string thousands(std::int64_t n) {
    std::string s = std::to_string(n);
    for (int i = int(s.size()) - 3; i > 0; i -= 3)
        s.insert(size_t(i), ",");
    return s;
}

// Three significant digits, never fewer than the whole number.
std::string number(double v) {
    char out[32];
    const double a = std::fabs(v);
    // 123.4 gives 123, 12.34 gives 12.3, 1.234 gives 1.23 and 0.01234 gives 0.0123. A whole value
    // such as 3 takes the first case and prints without decimals.
    std::snprintf(out, sizeof out,
                  a >= 100 || v == std::floor(v) ? "%.0f"
                  : a >= 10                      ? "%.1f"
                  : a >= 1                       ? "%.2f"
                                                 : "%.3g",
                  v);
    return out;
}

// A target of 0 means the figure has none and gives an empty text, which targets() leaves out.
// With targetAt set, the size is named too: "≤ 100 at 100,000".
std::string target(const Figure& f) {
    if (f.target == 0) return "";
    std::string t = (f.atLeast ? "≥ " : "≤ ") + number(f.target);
    if (f.targetAt) t += " at " + thousands(f.targetAt);
    return t;
}

// The target of every size, once where they are the same.
std::string targets(const std::map<std::int64_t, Figure>& at) {
    std::vector<std::string> all;
    for (const auto& [n, f] : at)
        if (std::string t = target(f); !t.empty() && std::find(all.begin(), all.end(), t) == all.end())
            all.push_back(t);
    std::string out;
    for (const std::string& t : all)
        out += (out.empty() ? "" : "; ") + t;
    return out;
}

} // namespace

void printFigures(const std::vector<Figure>& figures, std::int64_t movements) {
    // The two spaces after "value" leave room for the "!" or blank that follows each number below.
    std::printf("%s movements\n%-58s %12s  %-7s %-10s %s\n", thousands(movements).c_str(), "figure", "value",
                "unit", "target", "note");
    for (const Figure& f : figures)
        std::printf("%-58s %12.3f%s %-7s %-10s %s\n", f.name.c_str(), f.value,
                    f.misses(movements) ? "!" : " ", f.unit.c_str(), target(f).c_str(), f.note.c_str());
}

void writeTsv(const std::vector<Figure>& figures, std::FILE* out) {
    // 17 significant digits bring a double back unchanged through readTsv. Nothing is escaped, so
    // names, units and notes must hold no tab or line break.
    for (const Figure& f : figures)
        std::fprintf(out, "%s\t%.17g\t%s\t%.17g\t%d\t%lld\t%s\n", f.name.c_str(), f.value, f.unit.c_str(),
                     f.target, int(f.atLeast), static_cast<long long>(f.targetAt), f.note.c_str());
}

std::vector<Figure> readTsv(const std::string& text) {
    std::vector<Figure> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cell;
        std::istringstream cells(line);
        for (std::string c; std::getline(cells, c, '\t');)
            cell.push_back(c);
        if (cell.size() < 6) continue; // not a figure: something a measurement printed
        // An empty note leaves the line ending in a tab, and getline then yields six cells; the
        // resize supplies the seventh, empty. The note is last in the line but fourth in Figure.
        cell.resize(7);
        out.push_back({cell[0], std::stod(cell[1]), cell[2], cell[6], std::stod(cell[3]), cell[4] == "1",
                       std::stoll(cell[5])});
    }
    return out;
}

int printTable(const std::vector<std::string>& names) {
    // QCoreApplication keeps references to argc and argv, so both are declared before it and
    // outlive it. applicationFilePath below needs the application object.
    int argc = 1;
    char name[] = "zop-bench";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    std::vector<std::string> order;
    std::map<std::string, std::string> unit;
    std::map<std::string, std::map<std::int64_t, Figure>> at;
    int failed = 0;
    for (std::int64_t n : sizes) {
        QStringList args{QStringLiteral("--movements"), QString::number(n), QStringLiteral("--tsv")};
        for (const std::string& s : names)
            args << QString::fromStdString(s);
        QProcess child;
        // What the child writes to its error stream shows at once, while its standard output is
        // kept for readTsv.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), args);
        // The -1 waits without a time limit. A child that couldn't be started also ends up here.
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit) {
            std::fprintf(stderr, "the run of %s movements ended abnormally\n", thousands(n).c_str());
            ++failed;
        } else if (child.exitCode() != 0) {
            ++failed; // the failed measurements have said so; the others' figures stand
        }
        // Read even after a failed run, so the figures it did deliver still reach the table.
        for (Figure& f : readTsv(child.readAllStandardOutput().toStdString())) {
            // Rows keep the order in which names first appear, and the unit comes from that first
            // figure. Both copies are made before the figure is moved into the map.
            if (!unit.count(f.name)) {
                order.push_back(f.name);
                unit.emplace(f.name, f.unit);
            }
            at[f.name].emplace(n, std::move(f));
        }
    }
    std::printf("| figure | target | 10,000 | 100,000 | 1,000,000 | unit |\n|---|---|--:|--:|--:|---|\n");
    for (const std::string& figure : order) {
        std::printf("| %s | %s |", figure.c_str(), targets(at[figure]).c_str());
        for (std::int64_t n : sizes) {
            const auto f = at[figure].find(n);
            // A figure missing at one size still gets its cell, which keeps the later columns in
            // place.
            if (f == at[figure].end())
                std::printf(" – |");
            else
                std::printf(" %s%s |", f->second.misses(n) ? "✗ " : "", number(f->second.value).c_str());
        }
        std::printf(" %s |\n", unit[figure].c_str());
    }
    std::printf("\n✗: misses its target. – : not measured at that size.\n");
    return failed;
}

} // namespace zop::bench
