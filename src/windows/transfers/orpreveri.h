#pragma once
// "Preveri knjižbe": the posting check in a window that closes itself, then its result, errors.txt
// of the data folder, in a window of its own that does not hold up the program.
class QWidget;

namespace zop::books {
class Station;
}

namespace zop::windows::transfers {

// `parent`: the main window's area, where the result's window goes.
void checkPostings(books::Station& station, QWidget* parent = nullptr);

} // namespace zop::windows::transfers
