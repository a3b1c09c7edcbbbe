#pragma once
// The two stock tools that run while their window shows and then close it: the stock engine, which
// makes the movement table for a report or a tool, and "Obnova skladišča".
#include <QString>

class QWidget;

namespace zop::books {
class Station;
}

namespace zop::windows::stock {

// "Počakaj trenutek": TEMP.DBF is complete when this returns. When issues from zero stock were
// logged, log.txt opens in a window of its own, which does not hold up the caller. `parent`: the
// main window's area, where that window goes. `keep`: where the run's own table stays as well, for
// the report that asked for the run (the engine's `keep`).
void runStockEngine(books::Station& station, int param, QWidget* parent = nullptr, const QString& keep = {});

// "Obnova skladišča": the articles' live stock fields set afresh from every document line, in one
// transaction, so a run that fails leaves them as they were.
void rebuildStock(books::Station& station, QWidget* parent = nullptr);

} // namespace zop::windows::stock
