#pragma once
// The count sheets, "Izpis popisnih listov": the articles within the article and group bounds, in
// the order chosen, printed with room to write the counted quantities in.
#include "report/report.h"
#include "ui/report_filter_dialog.h"

#include <memory>

namespace zop::ui {
class PrintRun;
}

namespace zop::windows::stock {

class Invepopi : public ui::ArtiFilter {
public:
    explicit Invepopi(books::Station& station, QWidget* parent = nullptr);
    ~Invepopi() override;
    const ui::PrintRun* lastRun() const { return run_.get(); } // of the last "Pregled" or "Natisni"
    // The sheets of the bounds as they stand, as "Pregled" would show them.
    report::Report reportOf(report::Medium medium);

private:
    void pregled() override;
    void natisni() override;
    const ui::PrintRun& run();

    std::unique_ptr<ui::PrintRun> run_;
};

} // namespace zop::windows::stock
