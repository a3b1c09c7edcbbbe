#pragma once
// The code-list family: one table of a code list held in the window's workspace, its page "Vnos" with
// a caption before each field, the read-only review on "Pregled" and the print of chosen codes on
// "Izpisi". New, Uredi, Save and Undo work as every code list works them; a member declares its
// fields, its grid and its layout, and overrides a named hook where its rule differs.
#include "store/row.h"
#include "ui/form.h"

#include <QStringList>
#include <functional>
#include <vector>

class QGridLayout;
class QPushButton;
class QTabWidget;

namespace zop {
struct TableDef;
}
namespace zop::store {
struct SaveResult;
}
namespace zop::report {
class Report;
enum class Medium : unsigned char;
} // namespace zop::report

class QLineEdit;

namespace zop::ui {

class CheckBox;
class DateBox;
class Field;
class ReviewGrid;
class Mpmover;
class NumberBox;
class TextBox;

// A button of the page "Izpisi": its caption and layout, shown in the preview or sent to a printer
// after the print dialog.
struct PrintButton {
    QString caption;
    QString layout; // empty: the user chooses the layout's file each time
    bool printer = false;
};

// A column of the review grid: its heading and the table's column.
struct ReviewColumn {
    QString header;
    QString column;
    template <class T>
    ReviewColumn(const char* h, Col<T> key)
        : header(QString::fromUtf8(h))
        , column(QString::fromUtf8(key.name.data(), qsizetype(key.name.size()))) {}
};

class CodeListWindow : public ZopForm {
public:
    // Held: the changes wait for Save. AtOnce: every change of a field is written as it is made
    // (the partners, whom other programs of the suite share).
    enum class Writes { OnSave, AtOnce };
    // Opens `table` in the window's workspace in `order` (its code) and stands on the first row.
    CodeListWindow(books::Station& station, const QString& name, const TableDef& table, const QString& order,
                   Writes writes = Writes::OnSave);
    ~CodeListWindow() override;

    store::Cursor& rows() const { return *rows_; }
    QTabWidget& pages() const { return *pages_; }
    ReviewGrid& review() const { return *review_; }
    Mpmover* mover() const { return mover_; }           // null without a page "Izpisi"
    QPushButton* printButton() const { return print_; } // the first button of "Izpisi"
    QPushButton* printButton(const QString& caption) const;
    Field* keyField() const { return key_; }

    void refresh() override;
    bool supplies(Op op) const override;
    // "Izpis": the layout over the rows whose code was chosen; nothing when none was.
    void printChosen();
    // What a layout makes of these rows, as "Izpis" finds and runs it.
    report::Report reportOf(const QString& layout, std::vector<store::Row> rows, report::Medium medium);
    // The rows whose code (or the column "Izpisi" chooses by) is in the chosen list, in the window's order.
    std::vector<store::Row> chosenRows();

protected:
    // After New: the focus in a code box, the caret at its start and what stands there chosen,
    // so that a code typed or scanned replaces it.
    static void awaitCode(QLineEdit& box);
    // After New, a proposed code: the focus in the box, the caret at its start and nothing chosen;
    // Enter or Tab keeps the proposal, while the first character typed or scanned replaces it.
    static void proposeCode(QLineEdit& box);
    // The page "Vnos": a caption, the field and what stands after it, one row each, in order.
    TextBox& text(const QString& caption, TextCol column, const QString& status = {});
    NumberBox& number(const QString& caption, NumberCol column, const QString& mask,
                      const QString& status = {}, const QString& after = {});
    DateBox& date(const QString& caption, DateCol column, const QString& status = {});
    QWidget& entry(const QString& caption, QWidget& field, const QString& after = {});
    // A check box under the fields, its caption beside it.
    CheckBox& check(const QString& caption, BoolCol column);
    // A bold line over the rows that follow (a block of fields).
    void heading(const QString& text);
    // The rows that follow stand in a column of their own, right of the ones before.
    void nextColumn();
    // The field that must be filled before Save, with the message when it is not. For the lists with a
    // code it is the code, and it takes typing only for a new row.
    void requireKey(Field& field, const QString& message, bool onlyForNewRows = true);
    // The page "Pregled".
    void reviewWith(std::vector<ReviewColumn> columns);
    // The page "Izpisi" and the layout it prints; a list without one has no such page. The chooser
    // offers `shown` (by default the code) and the print takes every row whose `shown` was chosen.
    // The page works in both states.
    void printsWith(const QString& layout, const QString& shown = {});
    // The same choosing rows by `column`, with a button per layout; the page follows the two states.
    QWidget& printsBy(const QString& column, std::vector<PrintButton> buttons);
    // The file dialog's prompt for a layout that is nowhere (by default " Poročilo").
    void askForLayoutAs(const QString& prompt) { layoutPrompt_ = prompt; }
    // A layout over these rows, in the preview or on a printer after the print dialog; a layout that
    // is nowhere or wrong, or a printer that fails, is said.
    void print(const QString& layout, std::vector<store::Row> rows, bool printer = false);
    // The grid of the page "Vnos": caption in column 0, field in column 1; a member may use more.
    QGridLayout& entryGrid() const { return *entries_; }
    // A layout, found as "Izpis" finds it, run over `rows` of the table and handed to `use` (the
    // preview or the printer) while the rows live.
    void withReport(const QString& layout, std::vector<store::Row> rows,
                    const std::function<void(const report::Report&)>& use);
    // Called last by a member's constructor: the window opens in the browse state on the first row.
    void opened();

    // Hooks where a member's rule differs.
    virtual void fillNew(store::Row&) {} // a new row's values besides its defaults
    // The member's own checks before the write, after the required field's; false refuses the Save
    // (the member has said why and put the focus where it belongs).
    virtual bool checked() { return true; }
    // The message when Save is refused: "Šifra že obstaja" for a duplicate code; a row changed or
    // deleted meanwhile at another station is said as such, by its code.
    QString refusal(const store::SaveResult& result) const override;
    // Save's write, after the checks: every held change in one transaction.
    virtual store::SaveResult write();

    void new_() override;
    void uredi() override;
    bool save() override;
    bool undo() override;
    bool deleteWaitsForSave() const override { return writes_ == Writes::OnSave; }

private:
    void toBrowse();
    bool keyFilled();
    void fillMover();
    void printChosen(const PrintButton& button);

    Writes writes_;
    store::Cursor* rows_;
    QTabWidget* pages_;
    QGridLayout* entries_;
    std::vector<int> entryRows_{0}; // rows used in each column of the page "Vnos"
    int firstColumn() const { return 3 * (int(entryRows_.size()) - 1); }
    ReviewGrid* review_;
    Mpmover* mover_ = nullptr;
    QPushButton* print_ = nullptr;
    QWidget* reviewPage_;
    QWidget* printPage_ = nullptr;
    std::vector<PrintButton> buttons_;
    QString codeColumn_, chosenBy_;
    QString layoutPrompt_ = QStringLiteral(" Poročilo");
    Field* key_ = nullptr;
    QString keyMessage_;
    bool keyOnlyForNewRows_ = true;
};

} // namespace zop::ui
