#pragma once
// Two dialog classes offered to the windows that need them: zopplacila, the payment filter, and
// mpizbira, the print choice. Their buttons carry no action: a window built on them supplies it.
#include "books/station.h"
#include "core/decimal.h"

#include <QDate>
#include <QDialog>
#include <memory>

class QCheckBox;

namespace zop::store {
class Workspace;
}

namespace zop::ui {

class Mpmover;
class ListBox;

// "Vnos filtra": partners, users, document numbers, document dates and value dates, each range
// bounded only while its box is unticked.
class Zopplacila : public QDialog {
public:
    // Works in the workspace of the window that opens it, which has `part` and `upor` open.
    // A date or number it refuses is told through `prompter`.
    Zopplacila(store::Workspace& callers, Prompter& prompter, QWidget* parent = nullptr);

    struct Bounds {
        bool partners = false, users = false, documents = false, dates = false, valueDates = false;
        QString sif_pp1, sif_pp2, sif_up1, sif_up2;
        Decimal sif_dok1, sif_dok2;
        QDate datum1, datum2, valuta1, valuta2;
    };
    Bounds bounds() const; // what is typed; a range counts only where `partners` ... is true

    QCheckBox& range(int i) const; // 0 "Partnerji" ... 4 "Datum valute"

protected:
    virtual void pregled() {}
    virtual void datoteka() {}
    virtual void tiskalnik() {}

private:
    struct Values;
    std::shared_ptr<Values> values_;
    std::vector<QCheckBox*> ranges_;
};

// "Izbira izpisa": one two-list chooser and "Pregled" and "Natisni".
class Mpizbira : public QDialog {
public:
    Mpizbira(books::Station& station, QWidget* parent = nullptr);
    ~Mpizbira() override;

    Mpmover& mover() const { return *mover_; }
    store::Workspace& workspace() const { return *workspace_; }

protected:
    virtual void pregled() {}
    virtual void natisni() {}

private:
    std::unique_ptr<store::Workspace> workspace_;
    Mpmover* mover_;
};

} // namespace zop::ui
