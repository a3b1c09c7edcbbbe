#pragma once
// The base window of every document, review, code-list and copy window: a workspace of its own (or
// its caller's), the record moves, go-to and delete on one chosen table, the browse and edit states,
// and the flags that the one navigation toolbar shows while the window is active.
#include "books/station.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

namespace zop::store {
class Cursor;
class Workspace;
struct SaveResult;
} // namespace zop::store

namespace zop::ui {

class Field;

// The operations of the navigation toolbar, in its order.
enum class Op { First, Previous, Next, Last, GoTo, New, Uredi, Save, Delete, Undo, Pregled, Tisk };
inline constexpr int opCount = 12;

class ZopForm : public QWidget {
    Q_OBJECT
public:
    // A window with a workspace of its own.
    ZopForm(books::Station& station, const QString& name, QWidget* parent = nullptr);
    // A window that works in its caller's workspace (the copy windows).
    ZopForm(books::Station& station, store::Workspace& callers, const QString& name,
            QWidget* parent = nullptr);
    ~ZopForm() override;

    books::Station& station() const { return station_; }
    Prompter& prompter() const { return station_.prompter(); }
    store::Workspace& workspace() const { return *workspace_; }
    const QString& name() const { return name_; }

    // The table the moves, go-to and delete act on.
    void setActiveTable(store::Cursor& cursor) { active_ = &cursor; }
    store::Cursor* activeTable() const { return active_; }

    // Runs an operation as the toolbar and the menu do: only while its button is on, after the
    // focused field has been left (Undo, which throws it away, does not leave it first), and with
    // a failure shown by the error handler.
    void run(Op op);
    bool enabled(Op op) const;
    void setEnabled(Op op, bool on); // a window's own change to one button (New switching Undo off)
    // Operations this window supplies; the others do nothing.
    virtual bool supplies(Op op) const;

    void enatoolbar(); // browse state
    void distoolbar(); // edit state
    // The opening state: the browse state's controls and buttons, but Save, Undo and Delete off until
    // the first Save or Undo.
    void opening();
    bool editing() const { return editing_; }

    // Shows the current rows: every bound field reads its value; windows add their totals.
    virtual void refresh();
    // Leaves the focused field as a key would, running its rule; false keeps the operation back.
    bool commitFocused();
    // "Shranim podatke ?": save or undo before leaving the edit state.
    bool exit();

    template <class F, class... Args> F& field(Args&&... args) {
        auto* f = new F(std::forward<Args>(args)...);
        adopt(*f);
        return *f;
    }
    void adopt(Field& f); // the form refreshes it and reports its refused values

signals:
    void toolbarChanged(); // the flags changed: the toolbar shows them when this window is active

protected:
    virtual void new_() {}
    virtual void uredi() {}
    virtual bool save() { return true; }
    virtual bool undo() { return true; }
    virtual void tisk() {}
    virtual void pregled() {}
    // Delete, after the question, on the row still current: what it changes goes into the store in
    // the delete's one transaction (an invoice's notes set free).
    virtual void deleting() {}
    // Whether a deleted row waits for the next Save (a table held whole, as a code list's is); else
    // it is written at once.
    virtual bool deleteWaitsForSave() const { return false; }
    // A write that another station's change refused, said by the row as a clerk knows it: here an
    // article by its code and any other row by its article; the families name their own rows.
    virtual QString refusal(const store::SaveResult& r) const;

    void first();
    void previous();
    void next();
    void last();
    void goTo();
    void deleteRow();

    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void setControlsEnabled(bool on);
    void setBrowseFlags();
    void setOpeningFlags();

    books::Station& station_;
    std::unique_ptr<store::Workspace> own_;
    store::Workspace* workspace_;
    QString name_;
    store::Cursor* active_ = nullptr;
    bool flags_[opCount];
    bool editing_ = false;
    bool shown_ = false;
    std::vector<std::pair<QPointer<QWidget>, Field*>> fields_; // a field lives as long as its widget
};

// A column of a refused row as text (a number without decimals); empty when it has none.
QString refusedValue(const store::SaveResult& r, const char* column);
// The refusal said of `what`, the row as a clerk knows it: gone, or a column changed meanwhile.
QString refusalOf(const QString& what, const store::SaveResult& r);

// A widget that the browse and edit states leave alone (the account lookup, a display).
void keepOutOfStates(QWidget* w);

} // namespace zop::ui
