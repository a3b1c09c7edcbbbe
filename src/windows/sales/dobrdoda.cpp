/*
 * Shows rows gathered once, at construction, and copies the chosen one into the note's current
 * line. One column table drives headings, cell text, alignment and widths, so a column is added in
 * a single place. The button, Enter and a double click all lead to izberi, which fills the line,
 * sets shrani_ and closes the dialog. Closing it otherwise leaves the line untouched and run
 * returns false.
 */
#include "windows/sales/dobrdoda.h"

#include "books/sales/credit_note.h"
#include "books/schema/columns.h"
#include "books/station.h"
#include "core/format.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/document.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zop::windows::sales {

namespace col = zop::col;

namespace {

// One column of the list. characters is a width in characters, turned into pixels by the dialog;
// number sets the cells to the right; text reads its value from the row it is given.
struct Shown {
    const char* header;
    int characters;
    std::function<QString(const store::Row&)> text;
    bool number;
};

QString number(const Decimal& d, int decimals) {
    return formatNumber(d, decimals);
}

const std::vector<Shown>& shownColumns() {
    // Built on the first call and kept, since the model asks for it on each cell it paints. The
    // order here is the order on screen, and the model's column index is an index into this list.
    static const std::vector<Shown> columns = {
        {"Številka", 10, [](const store::Row& r) { return number(r[col::veza_n], 0); }, true},
        {"Šifra", 13, [](const store::Row& r) { return r[col::sif_ar]; }, false},
        {"Naziv", 30, [](const store::Row& r) { return r[col::naz_ar]; }, false},
        {"Količina", 19, [](const store::Row& r) { return number(r[col::kolicina], 3); }, true},
        {"Cena", 19, [](const store::Row& r) { return number(r[col::cena], 2); }, true},
        {"Rabat", 7, [](const store::Row& r) { return number(r[col::rabat], 2); }, true},
        {"SM", 8, [](const store::Row& r) { return r[col::sif_sm]; }, false},
    };
    return columns;
}

// The gathered rows as they are: formatted only when painted, so a long list opens at once.
class LinesModel : public QAbstractTableModel {
public:
    // The rows are held by reference, so they must not be added to or removed while the list is
    // shown. Dobrdoda fills them before it creates the model and leaves them alone afterwards.
    explicit LinesModel(const std::vector<store::Row>& rows, QObject* parent)
        : QAbstractTableModel(parent)
        , rows_(rows) {}
    // The table is flat: a valid parent is a cell, which has no children, hence 0 there and in
    // columnCount.
    int rowCount(const QModelIndex& p) const override { return p.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& p) const override {
        return p.isValid() ? 0 : int(shownColumns().size());
    }
    QVariant data(const QModelIndex& i, int role) const override {
        const Shown& c = shownColumns()[std::size_t(i.column())];
        if (role == Qt::DisplayRole) return c.text(rows_[std::size_t(i.row())]);
        if (role == Qt::TextAlignmentRole && c.number) return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
        // The headings are UTF-8 literals with letters such as Š and č, so they have to be decoded
        // as UTF-8.
        return QString::fromUtf8(shownColumns()[std::size_t(section)].header);
    }

private:
    const std::vector<store::Row>& rows_;
};

// Enter in the list takes the highlighted line.
class EnterTakes : public QObject {
public:
    EnterTakes(QObject* parent, std::function<void()> take)
        : QObject(parent)
        , take_(std::move(take)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        // Qt has separate codes for the main key and the one on the number pad, and both take the
        // line. Returning true keeps the key from the table's own handling; other keys pass
        // through, so the arrows still move the highlight.
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        take_();
        return true;
    }

private:
    std::function<void()> take_;
};

} // namespace

Dobrdoda::Dobrdoda(ui::DocumentWindow& note, const QString& partner)
    : QDialog(&note)
    , note_(note)
    , lines_(books::sales::creditableLines(note.workspace().connection(), partner)) {
    setObjectName(QStringLiteral("dobrdoda"));
    setWindowTitle(QStringLiteral("Izberi artikel"));
    setModal(true);
    list_ = new QTableView;
    list_->setObjectName(QStringLiteral("seznam"));
    // Has to come before the widths and the selection below: without a model the table has no
    // columns to size and no rows to select.
    list_->setModel(new LinesModel(lines_.rows, list_));
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    // The sum of the column widths sets the window's width. The columns ask for 10 + 13 + 30 + 19
    // + 19 + 7 + 8 = 106 characters, and 40 pixels are added at the end.
    int width = 0;
    for (int i = 0; i < int(shownColumns().size()); ++i) {
        const int w = ui::widthFor(list_, shownColumns()[std::size_t(i)].characters);
        list_->setColumnWidth(i, w);
        width += w;
    }
    list_->installEventFilter(new EnterTakes(list_, [this] { izberi(); }));
    connect(list_, &QTableView::doubleClicked, this, [this] { izberi(); });

    auto* take = new QPushButton(QStringLiteral("Izberi"));
    take->setObjectName(QStringLiteral("Izberi"));
    // An auto-default button in a QDialog is pressed by Enter; this one leaves the key to the
    // list's filter.
    take->setAutoDefault(false);
    connect(take, &QPushButton::clicked, this, &Dobrdoda::izberi);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(take);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(width + 40, 420);
    // With the first row selected, Enter takes a line at once. An empty list has no selection, and
    // izberi then answers with its message and keeps the dialog open.
    if (!lines_.rows.empty()) list_->selectRow(0);
}

Dobrdoda::~Dobrdoda() = default;

bool Dobrdoda::run() {
    list_->setFocus();
    exec();
    // The flag is answered, not the result of exec, because izberi sets it only after the line has
    // been filled.
    return shrani_;
}

void Dobrdoda::izberi() {
    const QModelIndexList chosen = list_->selectionModel()->selectedRows();
    if (chosen.isEmpty()) {
        note_.prompter().error(QStringLiteral("Izberi artikel"));
        return;
    }
    // The view shows the model directly, with no sorting or filtering between them, so row 2 on
    // screen is element 2 of the gathered rows.
    const store::Row& delivered = lines_.rows[std::size_t(chosen.front().row())];
    // Writes to the row the note's lines cursor stands on, so the new line must be current when
    // the picker opens. The flag follows the edit: if the edit throws, no line is reported as
    // taken.
    note_.lines().edit([&](store::Row& r) { books::sales::takeDelivered(r, delivered); });
    shrani_ = true;
    accept();
}

} // namespace zop::windows::sales
