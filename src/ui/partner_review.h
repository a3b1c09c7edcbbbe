#pragma once
// The review by partner: the toolbar moves through the partners by name, a partner code typed or
// picked moves to that partner, the upper grid holds the partner's documents and the lower the lines
// of the document under the cursor. Payment cells are written as soon as they are left; buttons
// print over the partner's documents. A member declares its grids, payments and prints.
#include "books/report_rows.h"
#include "report/report.h"
#include "ui/form.h"

#include <functional>
#include <memory>

class QBoxLayout;
class QPushButton;

namespace zop {
struct TableDef;
}

namespace zop::ui {

class Grid;
class Lookup;

class PartnerReview : public ZopForm {
public:
    // The lines follow the document under the cursor through `linesKey` (an invoice's delivery
    // notes through `sif_ra`).
    PartnerReview(books::Station& station, const QString& name, const TableDef& documents,
                  const TableDef& lines, const QString& linesKey = QStringLiteral("sif_dok"));
    ~PartnerReview() override;

    store::Cursor& partner() const { return *partner_; }
    store::Cursor& documents() const { return *documents_; }
    store::Cursor& lines() const { return *lines_; }
    Grid& documentGrid() const { return *documentGrid_; }
    Grid& lineGrid() const { return *lineGrid_; }
    // The columns a grid of article lines starts with: "Šifra", "Naziv" and "Količina".
    Grid& articleColumns() const;
    Lookup& partnerCode() const { return *code_; }
    QPushButton& button(const QString& caption) const;

    // What a print gets: the rows and the number of the document under the cursor (`psif_dok`).
    struct Print {
        QString layout;
        std::function<books::PrintRows()> rows;
    };
    // The lines of the document under the cursor.
    books::PrintRows documentLines() const;
    // The rows of the source (books/printing/row_sources.h) of the partner shown, or of every
    // partner, ordered by `order` (none: as the source gives them).
    enum class Partners { Shown, Every };
    books::PrintRows ofPartner(const QString& source, const QStringList& order = {},
                               Partners which = Partners::Shown) const;

    void refresh() override;
    bool supplies(Op op) const override;
    // The report of a button's print (by its caption) or of the print of `layout`, over the rows it
    // would print now.
    report::Report reportOf(const QString& buttonOrLayout, report::Medium medium);

protected:
    // The lookup shows the code of the partner on every refresh; off, it keeps what was typed, and
    // starts empty.
    void showsPartnerCode(bool on);
    // "Datum plačila" and "Plačano": typed at any time, written when the cell is left; `coloured`
    // (headers of the document grid) grey when the document is paid exactly, blue otherwise.
    void payments(const QString& dateColumn, const QString& amountColumn, const QStringList& coloured);
    // "Tiskaj" prints, and "Pregled" previews when `preview`.
    void printsWith(Print print, bool preview);
    QPushButton& printButton(const QString& caption, Print print);

private:
    void moveToTyped();
    void writePayment();
    report::Input input() const;
    void run(const Print& p, bool print);
    void tisk() override;
    void pregled() override;

    store::Cursor* partner_;
    store::Cursor* documents_;
    store::Cursor* lines_;
    Grid* documentGrid_;
    Grid* lineGrid_;
    Lookup* code_;
    std::shared_ptr<store::Value> nekaj_;
    QBoxLayout* buttons_;
    std::optional<Print> print_;
    std::vector<std::pair<QString, Print>> buttonPrints_; // by caption
    bool preview_ = false;
    bool showsCode_ = true;
};

} // namespace zop::ui
