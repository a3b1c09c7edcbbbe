#pragma once
// The fields of a window over the settings record: each bound straight to its column and written
// when the user leaves it. No buffer, no Save, no Undo; a refused value is shown by the error
// handler and keeps the focus.
#include "books/settings.h"
#include "ui/binding.h"

#include <QString>
#include <vector>

class QLabel;
class QWidget;

namespace zop {
class Prompter;
}
namespace zop::store {
class Installation;
}
namespace zop::ui {
class Field;
class MemoBox;
} // namespace zop::ui

namespace zop::windows::shell {

class PodaFields {
public:
    PodaFields(const QString& file, const store::Installation& installation, Prompter& prompter);

    books::SettingsRecord& record() { return record_; }
    const store::Installation& installation() const { return installation_; }
    Prompter& prompter() const { return prompter_; }

    // A column of the record; one this table lacks is never available, so its field stays off.
    ui::Binding bind(const QString& column);
    // A folder or file column: what is typed is stored as a path, relative inside the installation.
    ui::Binding path(const QString& column);

    // Makes a field, its errors shown by the error handler; it takes its place in the tab order.
    template <class F, class... Args> F& add(Args&&... args) {
        auto* f = new F(std::forward<Args>(args)...);
        adopt(*f);
        return *f;
    }
    void adopt(ui::Field& f);
    // A box of two lines in which a folder or file is typed; leaving it shows the form stored.
    ui::MemoBox& pathBox(const QString& column);
    // A widget that is not a field takes its place in the tab order too (a button).
    void inTabOrder(QWidget* w) { order_.push_back(w); }
    // The tab order is the order the widgets were made in, which is the order they are read in.
    void applyTabOrder();

    void refresh(); // every field shows its column anew
    // Leaves the focused field as a key would (the window closes): false when its value is refused.
    bool leaveFocused();
    QString text(const QString& column) const; // a text column as stored now in this window
    // Writes a column at once from a button (a dialog's choice) and shows every field anew; a
    // refused value is shown by the error handler.
    void write(const QString& column, store::Value v);
    void writePath(const QString& column, const QString& path);

private:
    void writeThrough(ui::Binding b, store::Value v);

    const store::Installation& installation_;
    Prompter& prompter_;
    books::SettingsRecord record_;
    std::vector<ui::Field*> fields_;
    std::vector<QWidget*> order_;
};

// A caption whose access key moves to `buddy`; align it top beside a box of several lines.
QLabel* caption(const QString& text, QWidget* buddy);

} // namespace zop::windows::shell
