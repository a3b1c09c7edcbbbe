#pragma once
// "Prenos v novo leto": the open data folder turned into the next business year in place. Each
// stocked article that still has quantity and value becomes one opening-balance line at its average
// cost; the year's documents, the retail journal and the deposits are emptied and the counters set
// back. Customer orders stay, and so does their counter, so new orders never take a kept number.
// The code lists are only read: "Obnova skladišča" sets the live stock fields afterwards.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace zop::dbf {
class Table;
}
namespace zop::store {
class Table;
}

namespace zop::books {
class Station;
}

namespace zop::books::transfers {

class YearTransfer {
public:
    // Takes every table it empties, the counters, the book of issued invoices in ulb.dbc, TEMP.DBF
    // and a knjigair.dbf found in the data folder or along the search path for exclusive use, all
    // or none: an Error (InUse) names one that another station or window holds.
    explicit YearTransfer(const Station& station);
    ~YearTransfer();
    YearTransfer(const YearTransfer&) = delete;
    YearTransfer& operator=(const YearTransfer&) = delete;

    // One transaction: the closing figures worked out by the stock engine from the documents as
    // they stand in it, the new opening balance, the emptied tables, the book of issued invoices
    // where the hand-overs write it, and the counters. knjigair.dbf
    // is emptied with it (written aside before the commit, renamed after it, a stop between the
    // two finished by the next start). Afterwards TEMP.DBF loses its consignment and loan rows.
    void run(const std::function<void(int step, int steps)>& progress = {});

    const QString& vatBookFile() const { return vatBook_; } // empty when none was found

private:
    const Station& station_;
    std::vector<std::unique_ptr<store::Table>> tables_;
    QString vatBook_;
    std::unique_ptr<dbf::Table> temp_, book_;
};

} // namespace zop::books::transfers
