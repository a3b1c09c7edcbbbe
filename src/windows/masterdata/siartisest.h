#pragma once
// Bills of materials: the components of one composite article at a time, each with its quantity
// per unit of the product, added and changed through the dialog "Vnos artiklov".
#include "books/masterdata/bills.h"
#include "store/row.h"
#include "ui/form.h"

#include <QDialog>

class QPushButton;

namespace zop::ui {
class Grid;
class ListBox;
class Lookup;
class NumberBox;
class TextBox;
} // namespace zop::ui

namespace zop::windows::masterdata {

class Siartisest : public ui::ZopForm {
public:
    explicit Siartisest(books::Station& station);

    store::Cursor& articles() const { return *articles_; }
    store::Cursor& components() const { return *components_; }
    ui::Lookup& codeBox() const { return *code_; }
    ui::Grid& grid() const { return *grid_; }
    QPushButton& dodaj() const { return *dodaj_; }
    QPushButton& brisi() const { return *brisi_; }
    QPushButton& pregledButton() const { return *pregled_; }
    QPushButton& tiskButton() const { return *tisk_; }

    void refresh() override;
    bool supplies(ui::Op op) const override;

    // The buttons of the page.
    void addComponent();
    void changeComponent();
    void deleteComponent();
    void print(bool currentOnly);

protected:
    // The articles are held whole with their components: a deleted article waits for Save too.
    bool deleteWaitsForSave() const override { return true; }
    void new_() override { refresh(); } // articles are made in the article window
    void uredi() override;
    bool save() override;
    bool undo() override;
    void showEvent(QShowEvent* e) override;

private:
    bool runDialog(); // the component dialog on the current component; true when written

    store::Cursor* articles_;
    store::Cursor* components_;
    std::shared_ptr<store::Value> nekaja_;
    ui::Lookup* code_;
    ui::Grid* grid_;
    QPushButton *dodaj_, *brisi_, *pregled_, *tisk_;
    bool opened_ = false;
};

// "Vnos artiklov": one component row, in the editor's workspace and inside its savepoint.
class Sestvnos : public QDialog {
public:
    Sestvnos(books::Station& station, store::Cursor& component, QWidget* parent = nullptr);
    ui::ListBox& article() const { return *article_; }
    ui::TextBox& name() const { return *name_; }
    ui::NumberBox& quantity() const { return *quantity_; }
    QPushButton& zapisi() const { return *zapisi_; }

private:
    void write();

    books::Station& station_;
    store::Cursor& component_;
    std::vector<books::ArticleCopy> copies_;
    ui::ListBox* article_;
    ui::TextBox* name_;
    ui::NumberBox* quantity_;
    QPushButton* zapisi_;
};

} // namespace zop::windows::masterdata
