#pragma once
// The till "Vnos računa": articles typed or scanned one after another, each line priced at once,
// a running total, the customer display; "Konec" opens the payment, which stores and prints.
#include "devices/customer_display.h"
#include "store/row.h"

#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;

namespace zop::books {
class SettingsRecord;
struct Hit;
class Station;
} // namespace zop::books
namespace zop::store {
class Cursor;
class Workspace;
} // namespace zop::store
namespace zop::ui {
class Grid;
class ListBox;
class Lookup;
class NumberBox;
class TextBox;
} // namespace zop::ui

namespace zop::windows::retail {

// The settings record's columns as the till reads them; an older record without one reads empty.
store::Value podaValue(const books::SettingsRecord& poda, const char* column);
bool podaFlag(const books::SettingsRecord& poda, const char* column);
QString podaText(const books::SettingsRecord& poda, const char* column);

class Malo : public QWidget {
public:
    explicit Malo(books::Station& station);
    ~Malo() override;

    books::Station& station() const { return station_; }
    store::Workspace& workspace() const { return *workspace_; }
    books::SettingsRecord& poda() const { return *poda_; }
    store::Cursor& lines() const { return *lines_; } // the receipt being rung up
    ui::Lookup& code() const { return *code_; }
    ui::NumberBox& quantity() const { return *quantity_; }
    ui::Grid& grid() const { return *grid_; }
    std::vector<store::Row> receipt() const;
    Decimal total() const;

    void brisi();
    void konec();
    // A text for the customer display; a display that fails is said once and the sale goes on.
    void display(const QString& text);
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildHeader(QWidget* top);
    bool codeChecked(const books::Hit& hit);
    bool codeLeft(const QString& typed);
    bool quantityLeft();
    bool returnAllowed();
    bool addLine();

    books::Station& station_;
    std::unique_ptr<store::Workspace> workspace_;
    std::unique_ptr<books::SettingsRecord> poda_;
    devices::SerialPorts::Registration port_;
    store::Cursor* lines_;
    store::Cursor* rates_;
    store::Cursor* users_;
    std::shared_ptr<store::Value> sifra_, seller_, centre_, name_, price_, stock_, quantityValue_, total_,
        today_;
    ui::Lookup* code_;
    ui::TextBox* nameBox_;
    ui::NumberBox* priceBox_;
    ui::NumberBox* stockBox_;
    ui::NumberBox* quantity_;
    ui::NumberBox* totalBox_;
    ui::ListBox* sellers_;
    ui::ListBox* centres_;
    ui::Grid* grid_;
    // The article the code in the code field stands for: the code as typed (none once its line is
    // added), the row, and what its scale label said.
    std::optional<QString> taken_;
    std::optional<store::Row> article_;
    Decimal koliko_;
    bool leftWithEnter_ = false;
    QString typedQuantity_;
    bool displayFailed_ = false;
};

} // namespace zop::windows::retail
