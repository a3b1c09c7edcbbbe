#pragma once
// The document family: a header table and its lines joined on the document number, a number taken
// from the document's counter on New, lines added through a modal line window inside a savepoint,
// the required header fields tested in order on Save, the lock flags that refuse Uredi, and a layout
// for print and preview. A member declares its screen and overrides a named hook where its rule
// differs.
#include "books/report_rows.h"
#include "report/report.h"
#include "store/row.h"
#include "ui/form.h"
#include "ui/line_window.h"

#include <QStringList>
#include <functional>
#include <vector>

class QBoxLayout;
class QGridLayout;
class QPushButton;

namespace zop::books {
struct DocumentKind;
struct DocumentRows;
} // namespace zop::books
namespace zop::store {
struct SaveResult;
}

namespace zop::ui {

class CheckBox;
class DateBox;
class Field;
class Grid;
class ListBox;
class Lookup;
class MemoBox;
class NumberBox;
class TextBox;

class DocumentWindow : public ZopForm, public LineHost {
public:
    // Over the document type's tables, by its rules.
    DocumentWindow(books::Station& station, const QString& name, const books::DocumentKind& kind);
    ~DocumentWindow() override;

    store::Cursor& header() const { return *header_; }
    ZopForm& form() override { return *this; }
    store::Cursor& lines() const override { return *lines_; }     // the current document's lines
    store::Cursor& article() const override { return *article_; } // the current line's article
    store::Cursor& partner() const { return *partner_; }          // the current document's partner
    store::Cursor& tax() const override { return *tax_; }         // the current article's tax rate
    Grid& lineGrid() const { return *grid_; }
    Decimal number() const; // the current document's number; 0 without one
    QPushButton& button(const QString& caption) const;

    // What "Tiskaj" and "Pregled" run: the layout of the moment over the current document.
    QString layout() const;
    report::Report reportOf(const QString& layout, report::Medium medium);
    void refresh() override;
    bool supplies(Op op) const override;

    // The line protocol: a line appended under a savepoint, the line window opened on it; kept when
    // the window says it wrote the line, else everything the window changed is rolled back.
    bool addLine(const std::function<bool()>& lineWindow);
    // The same protocol on the line selected in the grid, appending nothing: given up, the line
    // stands as it was. In the edit state only.
    bool editLine(const std::function<bool()>& lineWindow);
    // "Briši" on the line selected in the grid, after the question; its effect is taken back first.
    void deleteLine();

protected:
    // The header, in the order its fields stand.
    // The partner's name and address shown under the code: its own, or its payer block (an invoice);
    // or its own, which the clerk may change in the edit state and Save writes to the partner list.
    // The partner's name and address shown, or the payer's, or open to typing (by a click only,
    // outside the Tab order, with `ByClick`); what is typed goes to the partner's row.
    enum class Address { Partner, Payer, Editable, EditableByClick };
    Lookup& partnerField(const QString& caption, Address shown = Address::Partner);
    // An article code of the header (a work order's product), through the article lookup.
    Lookup& articleField(const QString& caption, TextCol column);
    ListBox& costCentre(const QString& caption);
    ListBox& userList(const QString& caption);
    TextBox& text(const QString& caption, TextCol column);
    DateBox& date(const QString& caption, DateCol column);
    NumberBox& numberField(const QString& caption, NumberCol column);
    // A drop-down list in its place among the fields; the member gives its items.
    ListBox& listField(const QString& caption, TextCol column);
    MemoBox& memo(const QString& caption, TextCol column);
    // A flag set elsewhere (a hand-over): shown, and refused with a message when it gets the focus.
    CheckBox& fixedFlag(const QString& caption, BoolCol column);
    // A flag the clerk sets.
    CheckBox& flag(const QString& caption, BoolCol column);
    // One of a fixed list of texts, stored as shown.
    ListBox& choice(const QString& caption, TextCol column, const QStringList& texts);
    // A number of the header that only another document writes (the invoice a note belongs to).
    NumberBox& shown(const QString& caption, NumberCol column);
    // The document's totals, beside the header, worked out on every refresh; placed by the first
    // call (opened() places those no member placed).
    const std::vector<NumberBox*>& showTotals();
    // The lines grid.
    void lineColumns(std::vector<struct GridColumnSpec> columns);
    // A button under the grid, on in the edit state only; "&" before its access key.
    QPushButton& lineButton(const QString& caption, const QString& tip, std::function<void()> action);

    // Save's required fields, tested in the order given; the first empty one stops Save with its
    // message under `title`.
    void require(Field& field, const QString& message, const QString& title = QStringLiteral("Napaka"));
    // The first required field that is empty, told and focused; false when it stopped.
    bool requiredFilled();
    // The layout that "Tiskaj" and "Pregled" run over the current document's lines.
    void printWith(std::function<QString()> layout);
    // Called last by a member's constructor: the first document in number order, browse state.
    void opened();
    // After opened(): Save is on in the browse state too, until the first Save or Undo, and
    // stores the document shown again (its totals anew).
    void savesShownAgain();

    // Hooks where a member's rule differs.
    virtual void beforeSave() {} // before the header's totals are stored
    // Save refuses where another station set a lock meanwhile (the kind's locks guarded).
    virtual bool guardsLocks() const { return false; }
    virtual void newHeader(store::Row&) {} // a new header's values besides its number
    virtual books::PrintRows printRows();  // the rows the layout runs over: the lines as held
    // A line's effect on its article taken back, as the document type declares it.
    void takeBackLine(const store::Row& line);

    void new_() override;
    void uredi() override;
    bool save() override;
    bool undo() override;
    void tisk() override;
    void pregled() override;

private:
    QWidget& row(const QString& caption, QWidget& field);
    QString refusal(const store::SaveResult& r) const;
    void editableAddress(bool byClick);
    void printRun(bool print);

    books::DocumentRows rows() const;

    const books::DocumentKind& kind_;
    std::int64_t year_ = 0; // the business year the document was begun or read in
    store::Cursor* header_;
    store::Cursor* lines_;
    store::Cursor* article_;
    store::Cursor* partner_;
    store::Cursor* tax_;
    Grid* grid_;
    QGridLayout* fields_;
    QWidget* firstField_ = nullptr; // where New puts the focus
    QGridLayout* totals_;
    QBoxLayout* buttons_;
    struct Required {
        Field* field;
        QString message, title;
    };
    std::vector<Required> required_;
    std::vector<NumberBox*> totalBoxes_;
    std::vector<std::function<void()>> shownTotals_;
    std::function<QString()> layout_;
};

// A column of the lines grid: a heading over a column of the line or a value worked out from it.
struct GridColumnSpec {
    QString header;
    QString column;
    std::function<store::Value(const store::Row&)> computed;
    QString mask;
    bool editable = false;
    std::function<void()> headerClicked;
    template <class T>
    GridColumnSpec(const char* h, Col<T> key)
        : header(QString::fromUtf8(h))
        , column(QString::fromUtf8(key.name.data(), qsizetype(key.name.size()))) {}
    template <class T>
    GridColumnSpec(const char* h, Col<T> key, const char* m)
        : GridColumnSpec(h, key) {
        mask = QString::fromUtf8(m);
    }
    GridColumnSpec(const char* h, std::function<store::Value(const store::Row&)> value, const char* m)
        : header(QString::fromUtf8(h))
        , computed(std::move(value))
        , mask(QString::fromUtf8(m)) {}
};

} // namespace zop::ui
