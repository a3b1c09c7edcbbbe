/*
 * Fills a drop-down from a list of items or a table and keeps it in step with one bound value.
 * items() rebuilds the model and then calls load(), which chooses the row whose value equals the
 * bound one; a choice by the user calls leave(), and commit() writes what value() returns. Model
 * rows and items_ stay in the same order, so an index in the box is also an index into items_.
 */
#include "ui/list_box.h"

#include "books/station.h"
#include "store/installation.h"
#include "store/table.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

namespace zop::ui {
namespace {

// A value that is neither a string nor a Decimal becomes an empty string.
QString text(const store::Value& v) {
    if (auto* s = std::get_if<QString>(&v)) return *s;
    if (auto* d = std::get_if<Decimal>(&v)) return QString::fromStdString(d->toString());
    return {};
}

} // namespace

ListBox::ListBox(Binding binding, QWidget* parent)
    : QComboBox(parent)
    , Field(this, std::move(binding)) {
    auto* view = new QTableView(this);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    // Though hidden, this header still sizes the columns, and items() reads its length for the
    // width of the list.
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setView(view);
    setModel(new QStandardItemModel(this));
    setInsertPolicy(QComboBox::NoInsert);
    // Qt emits activated for the user's choice only, so setCurrentIndex() in load() does not come
    // back here.
    connect(this, &QComboBox::activated, this, [this] { leave(); });
}

ListBox& ListBox::items(std::vector<Item> items) {
    items_ = std::move(items);
    auto* m = static_cast<QStandardItemModel*>(model());
    // Clearing and filling the model moves the current index; the box stays silent until load()
    // has set the right one.
    QSignalBlocker quiet(this);
    m->clear();
    // Starts at one, so that an empty list still has the column 0 that setModelColumn() names.
    int columns = 1;
    for (const Item& item : items_)
        columns = std::max(columns, int(item.shown.size()));
    m->setColumnCount(columns);
    for (const Item& item : items_) {
        QList<QStandardItem*> row;
        for (const QString& s : item.shown)
            row << new QStandardItem(s);
        m->appendRow(row);
    }
    setModelColumn(0);
    auto* view = static_cast<QTableView*>(this->view());
    view->setMinimumWidth(view->horizontalHeader()->length() + 24);
    load();
    return *this;
}

ListBox& ListBox::rowsOf(books::Station& station, const TableDef& table, const QString& order,
                         const QString& value, const QStringList& shown) {
    auto t = station.installation().open(station.connection(), station.dataFolder(), table);
    store::Select all;
    all.order = order;
    std::vector<Item> list;
    for (const store::Row& r : t->select(all)) {
        Item item{text(r.value(r.layout()->indexOf(value))), {}};
        for (const QString& c : shown)
            item.shown << text(r.value(r.layout()->indexOf(c)));
        list.push_back(std::move(item));
    }
    return items(std::move(list));
}

ListBox& ListBox::typed() {
    typed_ = true;
    QComboBox::setEditable(true);
    // The line edit exists only once the box is editable, so the limit must follow setEditable().
    lineEdit()->setMaxLength(binding_.shape().width);
    return *this;
}

QString ListBox::value() const {
    // In typed mode the text decides, not the index. With a row showing "Cash" and storing "01",
    // the text "Cash" gives "01", while "77", shown by no row, gives "77" itself.
    if (typed_) {
        int i = findText(currentText(), Qt::MatchExactly);
        return i >= 0 && i < int(items_.size()) ? items_[size_t(i)].value : currentText().trimmed();
    }
    int i = currentIndex();
    return i >= 0 && i < int(items_.size()) ? items_[size_t(i)].value : QString();
}

void ListBox::load() {
    QSignalBlocker quiet(this);
    QString v = text(binding_.get());
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].value == v) {
            setCurrentIndex(int(i));
            return;
        }
    // The stored value has no row. Index -1 also empties the line edit, so the unlisted code is
    // put back after it.
    setCurrentIndex(-1);
    if (typed_) setEditText(v);
}

bool ListBox::commit() {
    // Nothing chosen (a stored value the list lacks) leaves the value as it is stored.
    if (!typed_ && currentIndex() < 0) return true;
    const QString v = value();
    if (binding_.shape().kind == Kind::Numeric) {
        // An empty string holds no number, so the stored one stays.
        if (v.isEmpty()) return true;
        binding_.set(Decimal::mustParse(v.toStdString()));
    } else {
        binding_.set(v);
    }
    return true;
}

} // namespace zop::ui
