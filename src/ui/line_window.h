#pragma once
// The modal window that completes one line of a document. It has no workspace of its own: it works
// on its document's open tables inside the savepoint the document began for the line, and says on
// closing whether the line was written ("Zapiši") or given up (everything it changed rolled back).
#include "store/row.h"
#include "ui/binding.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <vector>

class QGridLayout;
class QPushButton;

namespace zop::store {
class Cursor;
class Workspace;
} // namespace zop::store

namespace zop::ui {

class DocumentWindow;
class Field;
class Lookup;
class NumberBox;
class TextBox;
class ZopForm;

// What a line window works on: the window that opened it, with its lines, the current line's
// article and that article's tax rate. A document window is one; so is a list of lines without a
// header (the opening balance).
class LineHost {
public:
    virtual ZopForm& form() = 0;
    virtual store::Cursor& lines() const = 0;
    virtual store::Cursor& article() const = 0;
    virtual store::Cursor& tax() const = 0;

protected:
    ~LineHost() = default;
};

// The line protocol: a line appended to `lines` under a savepoint of `workspace`, the line window
// opened on it; kept when the window says it wrote the line, else everything the window changed
// is rolled back. True when kept.
bool addLineThrough(store::Workspace& workspace, store::Cursor& lines,
                    const std::function<bool()>& lineWindow);

class LineWindow : public QDialog {
public:
    LineWindow(LineHost& host, const QString& caption);
    ~LineWindow() override;

    LineHost& host() const { return host_; }
    ZopForm& form() const { return host_.form(); }
    DocumentWindow& document() const; // the host, when it is a document window
    store::Cursor& line() const;
    store::Cursor& article() const;
    QPushButton& zapisiButton() const { return *zapisi_; }
    // The article code made by `articleFields`.
    Lookup& code() const { return *code_; }

    // Shows the window until it closes; true when the line was written.
    bool run();
    // Every field reads its value anew, and the member's displays follow.
    virtual void refresh();
    void done(int result) override;

protected:
    template <class F, class... Args> F& field(Args&&... args) {
        auto* f = new F(std::forward<Args>(args)...);
        adopt(*f);
        return *f;
    }
    void adopt(Field& f);
    // A caption and its field in the column of fields under `heading`, one row each.
    QWidget& entry(int column, const QString& caption, QWidget& field, const QString& after = {});
    // A number under `caption`, shown by `mask` (empty: its column's), the box as wide as the mask;
    // `after` follows it (a unit).
    NumberBox& number(int column, const QString& caption, Binding binding, const QString& mask = {},
                      const QString& after = {});
    // The same, read-only and passed by Tab and Enter: a figure the clerk only reads.
    NumberBox& display(int column, const QString& caption, Binding binding, const QString& mask = {},
                       const QString& after = {});
    // The field of the form bound to the column (or the window's value) of this name; null when the
    // form has none.
    QWidget* fieldOf(const QString& name) const;
    template <class T> QWidget* fieldOf(Col<T> key) const {
        return fieldOf(QString::fromUtf8(key.name.data(), qsizetype(key.name.size())));
    }
    // A field's caption, when it has one.
    QWidget* captionOf(const QWidget& field) const;
    // A field of the form, and its caption, hidden: a member's form lacks it.
    void leaveOut(const QString& name);
    // A member's form names a field otherwise.
    void recaption(const QString& name, const QString& to);
    void heading(int column, const QString& text);
    // "Šifra" and "Naziv" of the line's article: the code through the article lookup, `chosen` run
    // when it finds a known article; a code the list lacks is taken as typed.
    Lookup& articleFields(int column, std::function<bool()> chosen);
    // False, with `missing` told and the code focused, while the line has no article code.
    bool hasArticleCode(const QString& missing);
    // "Zapiši": the member's checks and writes; true closes the window with the line kept.
    virtual bool zapisi() = 0;

private:
    int freeRow(int column) const;

    LineHost& host_;
    QGridLayout* grid_;
    QPushButton* zapisi_;
    Lookup* code_ = nullptr;
    std::vector<Field*> fields_;
    bool shrani_ = false;
    QPointer<QWidget> before_; // the window active when this one opened
};

} // namespace zop::ui
