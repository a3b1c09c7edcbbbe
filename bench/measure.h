#pragma once
// What every measurement needs: a stopwatch, the median of rounds, the resident memory, a Qt
// application without a screen, and a Prompter that answers nothing.
#include "core/prompt.h"

#include <chrono>
#include <functional>
#include <vector>

namespace zop::bench {

double millisecondsOf(const std::function<void()>& f);
double secondsSince(std::chrono::steady_clock::time_point start);
double median(std::vector<double> v);
long residentKb();
// A QApplication on the offscreen platform unless another is set; once per run.
void application();

struct NoQuestions : Prompter {
    Reply ask(const Prompt&) override { return {}; }
};

} // namespace zop::bench
