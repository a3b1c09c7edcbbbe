/*
 * Times calls on the steady clock, takes medians, reads resident memory from Linux's /proc and
 * starts the one Qt application.
 */
#include "measure.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

namespace zop::bench {

double millisecondsOf(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy. v must not be empty; of four values it returns v[2], the upper middle one.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key)
        if (key == "VmRSS:") return status >> kb, kb;
    return 0;
}

void application() {
    if (qApp) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zop-bench";
    static char* argv[] = {name, nullptr};
    // Never deleted; argc and argv are static because Qt keeps using them after this returns.
    new QApplication(argc, argv);
}

} // namespace zop::bench
