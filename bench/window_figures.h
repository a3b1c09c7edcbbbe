#pragma once
// The two figures of a window over the sample firm: how long it takes to open and paint, and how
// long a move of the toolbar takes to show the next record.
#include "bench/figures.h"
#include "bench/sample_station.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

namespace zop::ui {
class DocumentWindow;
}

namespace zop::bench {

using MakeWindow = std::function<std::unique_ptr<QWidget>(books::Station&)>;

// Opened and painted six times, the first left out: the median of five.
Figure opensIn(const std::string& what, SampleStation& sample, const MakeWindow& make);
// "Naslednji" twenty times after a first that warms the caches: the median of twenty.
Figure movesIn(const std::string& what, SampleStation& sample, const MakeWindow& make, double target = 0);

// On a new document of `partner`: from the click on `button` to the copy window painted, its list
// filled; or, `everyone`, from the click on its second option to every partner's lines painted.
double copyOpensIn(ui::DocumentWindow& document, const QString& partner, const QString& button,
                   bool everyone);

template <class W> MakeWindow window() {
    return [](books::Station& s) { return std::make_unique<W>(s); };
}

} // namespace zop::bench
