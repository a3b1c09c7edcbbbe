#pragma once
// The two tools the menu opens after a run of the stock engine: the year transfer and the sweep of
// inactive articles. Both decide from the documents as they stand when they write.
#include <QDialog>
#include <QWidget>
#include <memory>

namespace zop::books {
class Station;
}
namespace zop::books::transfers {
class YearTransfer;
}

namespace zop::windows::transfers {

// "Prenos v novo obdobje": the warning and "Prenos". It holds its tables from opening to closing.
class Orprenos : public QDialog {
public:
    // Null, after saying which, when a table the transfer needs is in use elsewhere.
    static Orprenos* open(books::Station& station);
    ~Orprenos() override;

    void transfer(); // "Prenos"

private:
    Orprenos(books::Station& station, std::unique_ptr<books::transfers::YearTransfer> job);

    books::Station& station_;
    std::unique_ptr<books::transfers::YearTransfer> transfer_;
};

// The sweep: one text and "V redu"; it lives for one sweep, whichever the answers.
class Orartibrisi : public QWidget {
public:
    explicit Orartibrisi(books::Station& station);

    void sweep(); // "V redu"

private:
    books::Station& station_;
};

} // namespace zop::windows::transfers
