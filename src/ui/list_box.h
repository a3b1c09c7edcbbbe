#pragma once
// A drop-down list over a small code list (cost centres, users, payment terms, groups): it shows
// one or more columns of each row, stores one, and finds a row as the user types.
#include "ui/field.h"

#include <QComboBox>

namespace zop::books {
class Station;
}

namespace zop::ui {

class ListBox : public QComboBox, public Field {
public:
    ListBox(Binding binding, QWidget* parent = nullptr);

    struct Item {
        QString value;
        QStringList shown;
    };
    ListBox& items(std::vector<Item> items);
    // Every row of a declared table in `order`, storing `value` and showing the `shown` columns.
    ListBox& rowsOf(books::Station& station, const TableDef& table, const QString& order,
                    const QString& value, const QStringList& shown);
    // The user may also type a code that the list lacks.
    ListBox& typed();

    void load() override;
    bool commit() override;
    QString value() const;

private:
    std::vector<Item> items_;
    bool typed_ = false;
};

} // namespace zop::ui
