#pragma once
// The lookup controls isci_pp, isci_ar and isci_kon: a code box bound to a column or a value of the
// window, and a button "..." that opens the picker of the same name. Leaving the box checks the code
// against its code list and hands the row found to the owning window's hook.
#include "books/lookup.h"
#include "ui/boxes.h"

#include <QPushButton>
#include <QWidget>

namespace zop::books {
class Station;
}
namespace zop::store {
class Cursor;
class Workspace;
} // namespace zop::store

namespace zop::ui {

class ZopForm;

class Lookup : public QWidget {
public:
    // `polje` is where the code goes; the control opens the code list in `workspace`, ordered by its
    // code, and stands it on the row each check finds.
    Lookup(books::Station& station, books::CodeList list, store::Workspace& workspace, Binding polje,
           QWidget* parent = nullptr);

    TextBox& box() const { return *box_; }
    QPushButton& button() const { return *button_; }
    store::Cursor& table() const { return *table_; }
    books::CodeList list() const { return list_; }

    // A code that is not in the list is a candidate for a new row: the hook is called for it too.
    Lookup& dodaj(bool on = true);
    // The owning window's check; false keeps the focus in the box.
    Lookup& valid(books::Valid hook);
    // What "the owning window is refreshed" does; by default the enclosing ZopForm's refresh.
    Lookup& onRefresh(std::function<void()> refresh);

    // The code check, as on leaving the box.
    bool check();
    // The button "...": the picker, its code into the box, the check, the focus back in the box.
    void pick();
    // A code as if typed into the box and left with Enter, the focus moving on as Enter moves it.
    // For a window that takes a scanned code in another field (the till): no key needs queueing.
    bool enter(const QString& code);
    QString code() const; // as the bound value holds it
    // The code being checked was typed or picked, not only left as it stood (a line opened again).
    bool entered() const { return entered_; }

private:
    void setPickerNext(bool next);
    void refresh();

    books::Station& station_;
    books::CodeList list_;
    Binding polje_;
    store::Cursor* table_;
    TextBox* box_;
    QPushButton* button_;
    bool dodaj_ = false;
    bool accepted_ = false; // what the last check answered
    bool entered_ = false;
    bool picking_ = false;
    books::Valid valid_;
    std::function<void()> refresh_;
};

// The controls of a window built on ZopForm, in its workspace; the form refreshes the box with its
// other fields. isci_pp and isci_ar follow the browse and edit states; isci_kon stays as it is set.
Lookup& isci_pp(ZopForm& form, Binding polje, QWidget* parent = nullptr);
Lookup& isci_ar(ZopForm& form, Binding polje, QWidget* parent = nullptr);
Lookup& isci_kon(ZopForm& form, Binding polje, QWidget* parent = nullptr);

} // namespace zop::ui
