#pragma once
// The bound fields of every window: text, number, date, check, memo. Each takes its width,
// decimals and alignment from its column; numbers stand right-aligned; a disabled field stays
// easy to read.
#include "core/format.h"
#include "ui/field.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zop::ui {

class TextBox : public QLineEdit, public Field {
public:
    TextBox(Binding binding, QWidget* parent = nullptr);
    TextBox& upperCase();     // letters turn into capitals as they are typed
    TextBox& password();      // shows '*', selects all on entry
    TextBox& selectOnEntry(); // entering the field, by key or click, selects what it holds
    void load() override;
    bool commit() override;

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    bool upper_ = false;
    bool selectOnEntry_ = false;
};

class NumberBox : public QLineEdit, public Field {
public:
    NumberBox(Binding binding, QWidget* parent = nullptr);
    NumberBox& mask(const QString& mask); // "999,999,999.99": digits, decimals, groups
    NumberBox& nonZero();                 // cannot be left while zero
    void load() override;
    bool commit() override;
    const NumberMask& numberMask() const { return mask_; }

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    NumberMask mask_;
    bool nonZero_ = false;
};

class DateBox : public QLineEdit, public Field {
public:
    DateBox(Binding binding, QWidget* parent = nullptr);
    void load() override;
    bool commit() override;
};

class CheckBox : public QCheckBox, public Field {
public:
    CheckBox(const QString& caption, Binding binding, QWidget* parent = nullptr);
    void load() override;
    bool commit() override;
};

class MemoBox : public QPlainTextEdit, public Field {
public:
    MemoBox(Binding binding, QWidget* parent = nullptr);
    // One line of text wrapped over the box's lines (a long path): Enter leaves, no line breaks.
    MemoBox& oneParagraph(int lines = 2);
    MemoBox& selectOnEntry();
    void load() override;
    bool commit() override;
    bool enterIsText() const override { return !oneParagraph_; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool oneParagraph_ = false;
    bool selectOnEntry_ = false;
};

// Width in characters as the widget's font draws them, for a column of `characters`.
int widthFor(const QWidget* w, int characters);

} // namespace zop::ui
