#pragma once
// The invoice: whole delivery notes billed to a customer. It has no lines of its own; a note is
// attached at once by the picker and detached on Save, and the invoice stores their rounded total.
#include "ui/document.h"

#include <vector>

namespace zop::windows::sales {

class Racu : public ui::DocumentWindow {
public:
    explicit Racu(books::Station& station);

    store::Cursor& notes() const { return lines(); }
    ui::Lookup& customer() const { return *customer_; }
    // "Dodaj": one uninvoiced note chosen in the picker, attached at once.
    void attach();
    // "Briši": the note highlighted in the grid leaves the invoice when it is saved.
    void detach();
    // "Prenos v IR", "Prenos v JT": the stored invoice handed over by the window of that name.
    void handOver(const QString& window, BoolCol flag, const QString& already);
    // "Dodatno": any layout, chosen in a file dialog, over the invoice's lines.
    void dodatno();

protected:
    void new_() override;
    void beforeSave() override;
    bool guardsLocks() const override;
    bool save() override;
    bool undo() override;
    void deleting() override;
    void tisk() override;
    void pregled() override;
    books::PrintRows printRows() override;

private:
    bool refusedWhenLocked();
    void keepDetachedNotes();
    void print(const QString& layout, bool printer);

    ui::Lookup* customer_;
    std::vector<std::int64_t> detached_; // notes detached in this edit, by record number
    store::Cursor* anyNote_;             // reaches a detached note, no longer under the invoice
    int decimals_;
};

} // namespace zop::windows::sales
