#pragma once
// The copy-window family: a small modal window in a document's workspace over a view of another
// document's lines. The clerk picks a source line, of the document's partner or, by the second
// option, of anyone; "V redu" copies it into a new line of the document through the document's own
// line window, under its line protocol, and changes the source line by what was written. The source
// line changes only in the workspace: the document's Save writes it, its Undo takes it back.
#include "store/row.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace zop::store {
class Cursor;
class Workspace;
struct ViewDef;
} // namespace zop::store

namespace zop::ui {

class DocumentWindow;
class Grid;

// The source lines of one kind of copy, opened once in the document's workspace and kept with the
// document window, so that a later copy in the same edit sees what an earlier one changed.
class CopySource {
public:
    CopySource(store::Workspace& ws, const store::ViewDef& view);
    store::Cursor& lines() const { return *lines_; }
    store::Cursor& article() const { return *article_; } // the current source line's article

private:
    store::Cursor* lines_;
    store::Cursor* article_;
};

class CopyWindow : public QDialog {
public:
    // `lineWindow` is the document's own line window, run on the new line; true when it wrote it.
    CopyWindow(DocumentWindow& document, CopySource& source, const QString& name, const QString& own,
               const QString& all, std::function<bool()> lineWindow);
    ~CopyWindow() override;

    // Shows the window until it closes; true when a line was copied in.
    bool run();

    DocumentWindow& document() const { return document_; }
    store::Cursor& source() const { return source_.lines(); }
    store::Cursor& sourceArticle() const { return source_.article(); }
    Grid& list() const { return *list_; }
    QRadioButton& ownOption() const { return *own_; }
    QRadioButton& allOption() const { return *all_; }
    QPushButton& okButton() const { return *ok_; }
    QPushButton& cancelButton() const { return *cancel_; }

protected:
    // The list's columns, without headings, in their order.
    void listColumn(const QString& column, int characters = 0);
    // A tick box under the list, off at opening; while it is ticked "V redu" runs `whole` (inside
    // one savepoint, given up on an error) instead of copying one line. True when it copied.
    QCheckBox& tickBox(const QString& caption, std::function<bool()> whole);
    // Listed: a source line with something left to copy; `everyone` under the second option, which
    // lists every partner's lines (and, for some copies, every line).
    virtual bool listed(const store::Row& sourceLine, bool everyone) const = 0;
    // The new line proposed from the chosen source line, before the line window opens on it.
    virtual void propose(store::Row& line, const store::Row& sourceLine) = 0;
    // Before the line window, inside the line's savepoint (a consignment's article given up).
    virtual void beforeLineWindow() {}
    // The line as written: the source line (current in `source()`) changes by it.
    virtual void written(const store::Row& line) = 0;

private:
    void choose(bool everyone);
    void copy();
    void copyWhole();

    DocumentWindow& document_;
    CopySource& source_;
    std::function<bool()> lineWindow_;
    QString partner_;
    Grid* list_;
    QRadioButton* own_;
    QRadioButton* all_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QCheckBox* tick_ = nullptr;
    std::function<bool()> whole_;
    bool copied_ = false;
    std::shared_ptr<CopyWindow*> alive_ = std::make_shared<CopyWindow*>(this);
};

} // namespace zop::ui
