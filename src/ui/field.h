#pragma once
// A bound field: one widget over one Binding. Clerks work by keyboard: Enter leaves a field like
// Tab, and a field's rule runs when the user leaves it (Enter, Tab, a click elsewhere), not when a
// message box or another window takes the focus. A rule that answers false keeps the focus, and so
// does a number or date that cannot be read.
#include "ui/binding.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace zop {
class Error;
class Prompter;
} // namespace zop

namespace zop::ui {

class Field {
public:
    using Rule = std::function<bool()>;

    Field(QWidget* widget, Binding binding);
    virtual ~Field();
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    QWidget* widget() const { return widget_; }
    const Binding& binding() const { return binding_; }

    virtual void load() = 0;   // binding -> widget
    virtual bool commit() = 0; // widget -> binding; false when what is typed cannot be taken
    // Enter is part of what is typed (a new line in a memo) instead of leaving the field.
    virtual bool enterIsText() const { return false; }

    // The rule that runs when the user leaves the field; false keeps the focus there.
    Field& onLeave(Rule rule);
    // Typed and committed, before the rule: for a rule that needs the value stored first.
    bool leave();
    // The field follows the window's edit state unless it is always read-only.
    void setEditable(bool editable);
    Field& alwaysReadOnly();
    // A value the column refuses (too wide, unreadable) is reported here and the focus stays.
    void reportErrorsTo(std::function<void(const Error&)> report);
    // What is wrong with a typed value the field refuses, told to the clerk here.
    void reportRefusalsTo(std::function<void(const QString&)> report);
    // Both told to the clerk through `prompter`: what every window does with its fields.
    void tellThrough(Prompter& prompter);

protected:
    virtual void applyEditable(bool editable);
    // For `commit`: the typed value is not taken, for the reason given.
    bool refuse(const QString& why);
    Binding binding_;

private:
    QPointer<QWidget> widget_;
    Rule rule_;
    std::function<void(const Error&)> reportError_;
    std::function<void(const QString&)> reportRefusal_;
    QString refusal_;
    bool followsState_ = true;
    class Guard;
    Guard* guard_;
};

// Moves the focus to the next widget in the tab order that can take it, past `from`'s own children
// (the buttons of an option group).
void focusNext(QWidget* from, bool backward = false);

} // namespace zop::ui
