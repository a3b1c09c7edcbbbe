/*
 * Gives a field one way to read and write its value, whether it sits in a cursor's row or in
 * memory the window shares. Each factory fills in a column shape and three functions: is there a
 * value, read it, write it. `get` asks the first before it reads, while `set` goes straight to the
 * writer, which must itself deal with a missing row.
 */
#include "ui/binding.h"

#include "core/error.h"
#include "store/cursor.h"

namespace zop::ui {

// The column is looked up once, here, and the functions keep its index and a bare pointer: the
// cursor must outlive the binding and keep its column order.
Binding Binding::column(store::Cursor& cursor, const QString& column) {
    store::LayoutPtr layout = cursor.layout();
    int index = layout->indexOf(column);
    if (index < 0)
        throw Error(ErrorCode::Schema,
                    QStringLiteral("Tabela %1 nima stolpca %2").arg(cursor.table(), column),
                    QStringLiteral("bind"), cursor.table());
    Binding b;
    b.shape_ = layout->column(index);
    store::Cursor* c = &cursor;
    b.available_ = [c] { return !c->atEnd(); };
    b.get_ = [c, index, kind = b.shape_.kind] {
        return c->atEnd() ? store::emptyValue(kind) : c->row().value(index);
    };
    b.set_ = [c, index](store::Value v) {
        if (c->atEnd()) return;
        if (c->row().value(index) == v) return; // an unchanged value is not a change
        c->edit([&](store::Row& r) { r.setValue(index, std::move(v)); });
    };
    return b;
}

// The value is shared: the window and every copy of the binding see the same one.
Binding Binding::value(std::shared_ptr<store::Value> value, store::Column shape) {
    Binding b;
    b.shape_ = shape;
    b.available_ = [] { return true; };
    b.get_ = [value] { return *value; };
    b.set_ = [value, shape](store::Value v) {
        // `fitted` works on a layout, so a layout of this single column is made for it; a window's
        // own value is thus fitted as a stored one would be.
        store::Layout one(QStringLiteral("window"), {shape});
        *value = store::fitted(one, 0, std::move(v));
    };
    // A start value of another type, say text under a numeric shape, is replaced by the kind's
    // empty value, so readers find the type they expect.
    if (value->index() != store::emptyValue(shape.kind).index()) *value = store::emptyValue(shape.kind);
    return b;
}

Binding Binding::number(std::shared_ptr<store::Value> value, int width, int decimals) {
    return Binding::value(std::move(value), {QStringLiteral("number"), Kind::Numeric, width, decimals});
}
Binding Binding::text(std::shared_ptr<store::Value> value, int width) {
    return Binding::value(std::move(value), {QStringLiteral("text"), Kind::Char, width, 0});
}
Binding Binding::date(std::shared_ptr<store::Value> value) {
    return Binding::value(std::move(value), {QStringLiteral("date"), Kind::Date, 8, 0});
}
Binding Binding::logical(std::shared_ptr<store::Value> value) {
    return Binding::value(std::move(value), {QStringLiteral("logical"), Kind::Logical, 1, 0});
}

Binding Binding::of(store::Column shape, std::function<bool()> available, std::function<store::Value()> get,
                    std::function<void(store::Value)> set) {
    Binding b;
    b.shape_ = std::move(shape);
    b.available_ = std::move(available);
    b.get_ = std::move(get);
    b.set_ = std::move(set);
    return b;
}

Binding Binding::shown(const QString& name, int decimals, std::function<store::Value()> value) {
    // The setter drops what it is given, so a field that commits cannot alter a computed figure.
    return of(
        {name, Kind::Numeric, 19, decimals}, [] { return true; }, std::move(value), [](store::Value) {});
}

bool Binding::available() const {
    return available_();
}
store::Value Binding::get() const {
    // A binding made with `of` may read a cursor past its end: not asked then.
    return available_() ? get_() : store::emptyValue(shape_.kind);
}
void Binding::set(store::Value v) {
    set_(std::move(v));
}

} // namespace zop::ui
