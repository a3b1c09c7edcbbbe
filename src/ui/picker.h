#pragma once
// The pickers isci_pp, isci_ar and isci_kon: a modal window over one code list, opened by the
// lookup control of the same name, that hands the chosen code back in the station's `sifra`.
#include "books/lookup.h"
#include "ui/picker_grid.h"

#include <QDialog>
#include <memory>

namespace zop::books {
class Station;
}

namespace zop::ui {

class Picker : public QDialog {
public:
    // Opens the picker of the list, modal, and waits until it closes; the code is in station.sifra.
    static void choose(books::Station& station, books::CodeList list, QWidget* parent = nullptr);
    static std::unique_ptr<Picker> make(books::Station& station, books::CodeList list, QWidget* parent);

    SearchGrid& grid() const { return *grid_; }
    // The sort operations click1 to click4: the headings that carry a key, F5 to F8 in turn. The
    // price and post headings order by a click only.
    void click(int n);

protected:
    struct Shape {
        books::CodeList list;
        QString gridName; // isci_ppgrid, ...
        QString firstOrder;
        std::vector<store::Condition> filter;
        std::vector<PickerColumn> columns;
        bool keepsTypedAhead; // the partner picker takes keys typed before it opened
        QString codeList;     // the window "+" opens
    };
    Picker(books::Station& station, Shape shape, QWidget* parent);

    void changeEvent(QEvent* e) override;
    void done(int r) override;
    bool closing() const { return closing_; }

    books::Station& station_;
    books::CodeList list_;

private:
    void chooseCurrent();
    QString blanks() const;

    std::unique_ptr<store::Table> table_;
    SearchGrid* grid_;
    QString codeList_;
    bool closing_ = false;
};

// Business partners, in name order.
class Isci_pp : public Picker {
public:
    Isci_pp(books::Station& station, QWidget* parent = nullptr);
};

// The active articles, in name order.
class Isci_ar : public Picker {
public:
    Isci_ar(books::Station& station, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* e) override;
};

// Ledger accounts, in account order.
class Isci_kon : public Picker {
public:
    Isci_kon(books::Station& station, QWidget* parent = nullptr);
};

} // namespace zop::ui
