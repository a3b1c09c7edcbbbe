#pragma once
// "Izpis Delovnih Nalogov": the work orders of a range, each product over the materials it took.
#include "ui/filter_report.h"

namespace zop::windows::sales {

class Naloiz : public ui::FilterReport {
public:
    explicit Naloiz(books::Station& station, QWidget* parent = nullptr);

private:
    // The printer dialog chooses the printer, and the preview shows, cancelled or not.
    void natisni() override;
};

} // namespace zop::windows::sales
