#pragma once
// "Popravljanje artiklov": the administrator corrects the articles of one group in place, and pushes
// the group's web discount into them. A plain window: every change is written at once.
#include "books/masterdata/groups.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QPushButton;

namespace zop::books {
class Station;
}
namespace zop::store {
class Cursor;
class Workspace;
} // namespace zop::store
namespace zop::ui {
class Field;
class Grid;
class NumberBox;
} // namespace zop::ui

namespace zop::windows::masterdata {

class Siartigg : public QWidget {
public:
    explicit Siartigg(books::Station& station);
    ~Siartigg() override;

    store::Cursor& articles() const { return *articles_; }
    store::Cursor& group() const { return *groups_; }
    QComboBox& groups() const { return *list_; }
    ui::Grid& grid() const { return *grid_; }
    ui::NumberBox& discount() const { return *discount_; }
    QPushButton& all() const { return *all_; }

    void chooseGroup(int index); // the list's row: the grid shows that group's articles
    void showAll();

private:
    void pushDiscount();
    void choosePicture(bool large);
    void refresh();

    books::Station& station_;
    std::unique_ptr<store::Workspace> workspace_;
    store::Cursor* articles_;
    store::Cursor* groups_;
    books::TaxRates rates_;
    QComboBox* list_;
    ui::Grid* grid_;
    ui::NumberBox* discount_;
    QPushButton* all_;
    std::vector<ui::Field*> fields_;
};

} // namespace zop::windows::masterdata
