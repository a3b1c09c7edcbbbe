#pragma once
// The code-list family: one table of a code list held in the window's workspace, its page "Vnos" with
// a caption before each field, the read-only review on "Pregled" and the print of chosen codes on
// "Izpisi". New, Uredi, Save and Undo work as every code list works them; a member declares its
// fields, its grid and its layout, and overrides a named hook where its rule differs.
#include "store/row.h"
#include "ui/form.h"

#include <QStringList>
#include <memory>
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
struct Definition;
}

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

class CodeListWindow : public ZopForm {
public:
    // Opens `table` in the window's workspace in `order` (its code) and stands on the first row.
    CodeListWindow(books::Station& station, const QString& name, const TableDef& table, const QString& order);
    ~CodeListWindow() override;

    store::Cursor& rows() const { return *rows_; }
    QTabWidget& pages() const { return *pages_; }
    Grid& review() const { return *review_; }
    Mpmover* mover() const { return mover_; } // null without a page "Izpisi"
    QPushButton* printButton() const { return print_; }
    Field* keyField() const { return key_; }

    void refresh() override;
    bool supplies(Op op) const override;
    // "Izpis": the layout over the rows whose code was chosen; nothing when none was. To the screen,
    // or, on a page that also has "Pregled", to the printer after the print dialog.
    void printChosen(bool toPrinter = false);
    QPushButton* previewButton() const { return preview_; } // null unless the page has "Pregled"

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
    // The page "Izpisi" and the layout it prints; a list without one has no such page. Its buttons:
    // "Izpis" to the screen, or "Pregled" to the screen and "Izpis" to the printer.
    enum class PrintButtons { Izpis, PregledAndIzpis };
    void printsWith(const QString& layout, PrintButtons buttons = PrintButtons::Izpis);
    // Called last by a member's constructor: the window opens in the browse state on the first row.
    void opened();

    // Hooks where a member's rule differs.
    virtual void fillNew(store::Row&) {} // a new row's values besides its defaults
    // The message when Save is refused: a duplicate code, or the row changed at another station.
    virtual QString refusedMessage(const store::SaveResult&) const {
        return QStringLiteral("Šifra že obstaja");
    }
    // Save's write, after the required field: every held change in one transaction.
    virtual store::SaveResult write();
    // The layout "Izpisi" prints: the declared one, looked for by name (a file dialog when it is
    // nowhere). Null prints nothing.
    virtual std::unique_ptr<report::Definition> printLayout();

    void new_() override;
    void uredi() override;
    bool save() override;
    bool undo() override;

private:
    void toBrowse();
    void fillMover();

    store::Cursor* rows_;
    QTabWidget* pages_;
    QGridLayout* entries_;
    Grid* review_;
    Mpmover* mover_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* preview_ = nullptr;
    QString layout_, codeColumn_;
    Field* key_ = nullptr;
    QString keyMessage_;
    bool keyOnlyForNewRows_ = true;
    bool adding_ = false;
};

} // namespace zop::ui
