#pragma once
// The code-list family: one table of a code list held in the window's workspace, its page "Vnos" with
// a caption before each field, the read-only review on "Pregled" and the print of chosen codes on
// "Izpisi". New, Uredi, Save and Undo work as every code list works them; a member declares its
// fields, its grid and its layout, and overrides a named hook where its rule differs.
#include "store/row.h"
#include "ui/form.h"

#include <QStringList>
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

namespace zop::ui {

class Field;
class Grid;
class Mpmover;
class NumberBox;
class TextBox;

// A column of the review grid: its heading and the table's column.
struct ReviewColumn {
    QString header;
    QString column;
    template <class T>
    ReviewColumn(const char* h, Col<T> key)
        : header(QString::fromUtf8(h))
        , column(QString::fromUtf8(key.name.data(), qsizetype(key.name.size()))) {}
};

// A button of the page "Izpisi": its caption and layout, shown in the preview or sent to a printer
// after the print dialog.
struct PrintButton {
    QString caption;
    QString layout;
    bool printer = false;
};

class CodeListWindow : public ZopForm {
public:
    // Opens `table` in the window's workspace in `order` (its code) and stands on the first row.
    CodeListWindow(books::Station& station, const QString& name, const TableDef& table, const QString& order);
    ~CodeListWindow() override;

    store::Cursor& rows() const { return *rows_; }
    QTabWidget& pages() const { return *pages_; }
    Grid& review() const { return *review_; }
    Mpmover* mover() const { return mover_; }           // null without a page "Izpisi"
    QPushButton* printButton() const { return print_; } // the first button of "Izpisi"
    QPushButton* printButton(const QString& caption) const;
    Field* keyField() const { return key_; }

    void refresh() override;
    bool supplies(Op op) const override;
    // "Izpis": the layout over the rows whose code was chosen; nothing when none was.
    void printChosen();
    // What a layout makes of these rows, with the related rows every print reads.
    report::Report reportOf(const QString& layout, std::vector<store::Row> rows, report::Medium medium);
    // The rows whose code (or the column "Izpisi" chooses by) is in the chosen list, in the window's order.
    std::vector<store::Row> chosenRows();

protected:
    // The page "Vnos": a caption, the field and what stands after it, one row each, in order.
    TextBox& text(const QString& caption, TextCol column, const QString& status = {});
    NumberBox& number(const QString& caption, NumberCol column, const QString& mask,
                      const QString& status = {}, const QString& after = {});
    QWidget& entry(const QString& caption, QWidget& field, const QString& after = {});
    // The field that must be filled before Save, with the message when it is not. For the lists with a
    // code it is the code, and it takes typing only for a new row.
    void requireKey(Field& field, const QString& message, bool onlyForNewRows = true);
    // The page "Pregled".
    void reviewWith(std::vector<ReviewColumn> columns);
    // The page "Izpisi" and the layout it prints; a list without one has no such page.
    void printsWith(const QString& layout);
    // The same choosing rows by another column (a name), with a button per layout. The page follows
    // the two states; printsWith keeps its page out of them.
    QWidget& printsBy(const QString& column, std::vector<PrintButton> buttons);
    // A layout over these rows, in the preview or on a printer after the print dialog.
    void print(const QString& layout, std::vector<store::Row> rows, bool printer = false);
    // The grid of the page "Vnos": caption in column 0, field in column 1; a member may use more.
    QGridLayout& entryGrid() const { return *entries_; }
    // Called last by a member's constructor: the window opens in the browse state on the first row.
    void opened();

    // Hooks where a member's rule differs.
    virtual void fillNew(store::Row&) {} // a new row's values besides its defaults
    // A member's own checks before Save writes, after the required field; false keeps the edit state.
    virtual bool checked() { return true; }
    // The message when Save is refused: a duplicate code, or the row changed at another station.
    virtual QString refusedMessage(const store::SaveResult&) const {
        return QStringLiteral("Šifra že obstaja");
    }

    void new_() override;
    void uredi() override;
    bool save() override;
    bool undo() override;

private:
    void toBrowse();
    void fillMover();
    void printChosen(const PrintButton& button);

    store::Cursor* rows_;
    QTabWidget* pages_;
    QGridLayout* entries_;
    Grid* review_;
    Mpmover* mover_ = nullptr;
    QPushButton* print_ = nullptr;
    QWidget* reviewPage_;
    QWidget* printPage_ = nullptr;
    std::vector<PrintButton> buttons_;
    QString codeColumn_, chosenBy_;
    Field* key_ = nullptr;
    QString keyMessage_;
    bool keyOnlyForNewRows_ = true;
    bool adding_ = false;
};

} // namespace zop::ui
