#pragma once
// The figures printed: as a plain list with their notes for one size, as tab-separated lines for
// a parent run to read, and as the one table of every size.
#include "bench/figures.h"

#include <cstdio>

namespace zop::bench {

void printFigures(const std::vector<Figure>& figures, std::int64_t movements);
void writeTsv(const std::vector<Figure>& figures, std::FILE* out);
std::vector<Figure> readTsv(const std::string& text);
// Runs the measurements `names` (all when empty) at each size in a child process and prints the
// table, in Markdown; the count of sizes whose run failed in part.
int printTable(const std::vector<std::string>& names);

} // namespace zop::bench
