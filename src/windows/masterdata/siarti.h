#pragma once
// The article window: find or create an article by its code, its entry and web data, the review,
// the prints of articles chosen by name and the price lists over code and group bounds.
#include "books/lookup.h"
#include "ui/code_list.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace zop::ui {
class ListBox;
class Lookup;
class NumberBox;
} // namespace zop::ui

namespace zop::windows::masterdata {

class PictureFrame;

class Siarti : public ui::CodeListWindow {
public:
    explicit Siarti(books::Station& station);
    ~Siarti() override;

    ui::Lookup& codeBox() const { return *code_; }       // "Vnos"
    ui::Lookup& webCodeBox() const { return *webCode_; } // "Internet"
    ui::Lookup& lowerBound() const { return *from_; }    // "Cenik"
    ui::Lookup& upperBound() const { return *to_; }
    ui::ListBox& lowerGroup() const { return *group1_; }
    ui::ListBox& upperGroup() const { return *group2_; }
    QLabel& colourPatch() const { return *patch_; }
    PictureFrame& smallPicture() const { return *small_; }
    PictureFrame& largePicture() const { return *large_; }

    // The articles a price list of "Cenik" takes: those within the bounds, in name order.
    std::vector<store::Row> priceListRows();
    void refresh() override;

protected:
    void new_() override;
    void uredi() override;
    bool save() override;
    bool undo() override;
    bool checked() override;
    void showEvent(QShowEvent* e) override;

private:
    void entryPage();
    void internetPage();
    void pricePage();
    ui::Lookup& codeLookup(QWidget* parent);
    ui::ListBox& groupList();
    bool takeCode(const books::Hit& hit);
    bool groupChosen();
    void stocked(bool on);
    void choosePicture(bool large);
    void chooseColour();
    void showPictures();
    void toBrowseState();

    std::shared_ptr<store::Value> nekaja_, group1Value_, group2Value_;
    store::Cursor* groups_;
    ui::Lookup *code_ = nullptr, *webCode_ = nullptr, *from_ = nullptr, *to_ = nullptr;
    ui::ListBox *tax_ = nullptr, *group_ = nullptr, *group1_ = nullptr, *group2_ = nullptr;
    std::vector<ui::NumberBox*> prices_; // refuse the cursor while the article is stocked
    QCheckBox* stocked_ = nullptr;
    PictureFrame *small_ = nullptr, *large_ = nullptr;
    QLabel* patch_ = nullptr;
    QPushButton* colour_ = nullptr;
    QWidget *internet_ = nullptr, *prints_ = nullptr, *prices_page_ = nullptr;
    bool shownOnce_ = false;
};

} // namespace zop::windows::masterdata
