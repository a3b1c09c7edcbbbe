#pragma once
// "Nalepke": the shared shelf-label queue, filled here for one article or a whole main group, shown
// and corrected in its grid (every change written at once), printed with a label layout, handed to
// the outside label program, or printed on the C.Itoh label printer.
#include "store/row.h"
#include "ui/form.h"

#include <functional>

class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace zop::store {
class Cursor;
}

namespace zop::ui {
class Grid;
class Lookup;
} // namespace zop::ui

namespace zop::windows::stock {

class Nalepke : public ui::ZopForm {
public:
    explicit Nalepke(books::Station& station);

    store::Cursor& queue() const { return *queue_; }
    ui::Grid& grid() const { return *grid_; }
    ui::Lookup& code() const { return *code_; }
    QPushButton& button(const QString& caption) const;
    QString notice() const; // the last transient message, while it shows

    void dodaj();
    void dodajGrupo();
    void brisi();
    void brisiVse();
    void winlabel();
    void citoh();
    bool supplies(ui::Op) const override { return false; } // no toolbar operation of its own
    void refresh() override;

private:
    QGridLayout* articlePanel();
    ui::Grid* queueGrid();
    QHBoxLayout* queueButtons();
    QPushButton& add(QBoxLayout* to, const QString& caption, const QString& tip,
                     std::function<void()> action);
    int copies() const; // "Število kopij" as a number of labels
    bool emptyQueue();  // "Res želiš zbrisati ?"; true when emptied
    void say(const QString& text);

    store::Cursor* article_;
    store::Cursor* queue_;
    ui::Lookup* code_;
    ui::Grid* grid_;
    QLabel* notice_;
    std::shared_ptr<store::Value> copies_, group_, typed_;
};

} // namespace zop::windows::stock
