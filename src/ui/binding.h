#pragma once
// Where a field's value lives: a column of a cursor's current row, or a value the window keeps
// itself (a display that is not stored, a run-wide bound). The field reads and writes it as a
// store::Value, and takes its kind, width and decimals from it.
#include "store/row.h"

#include <functional>
#include <memory>

namespace zop::store {
class Cursor;
}

namespace zop::ui {

class Binding {
public:
    // A column of the cursor's current row; past the end the field shows the empty value.
    static Binding column(store::Cursor& cursor, const QString& column);
    template <class T> static Binding column(store::Cursor& cursor, Col<T> key) {
        return column(cursor, QString::fromUtf8(key.name.data(), qsizetype(key.name.size())));
    }
    // A value of the window's own, described as a column would be.
    static Binding value(std::shared_ptr<store::Value> value, store::Column shape);
    static Binding number(std::shared_ptr<store::Value> value, int width, int decimals);
    static Binding text(std::shared_ptr<store::Value> value, int width);
    static Binding date(std::shared_ptr<store::Value> value);
    static Binding logical(std::shared_ptr<store::Value> value);
    // A figure worked out for the eye, stored nowhere, as a number of `decimals` named `name`.
    static Binding shown(const QString& name, int decimals, std::function<store::Value()> value);
    // A value its owner reads and writes itself (a record written at once, column by column).
    static Binding of(store::Column shape, std::function<bool()> available, std::function<store::Value()> get,
                      std::function<void(store::Value)> set);

    const store::Column& shape() const { return shape_; }
    QString name() const { return shape_.name; }
    bool available() const;   // false past the end of the cursor
    store::Value get() const; // the empty value when not available
    void set(store::Value v); // rounded and checked against the column; an Error when too wide

private:
    store::Column shape_;
    std::function<bool()> available_;
    std::function<store::Value()> get_;
    std::function<void(store::Value)> set_;
};

} // namespace zop::ui
