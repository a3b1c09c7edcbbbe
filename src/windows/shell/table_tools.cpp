/*
 * Opens a .dbf or .dbc chosen by the user in one of two windows: a grid that edits its rows, or a
 * list that edits its columns. Both share a base that shows the path, offers a table picker when
 * the file is a database, and opens the picked table; it then calls shown(), in which each window
 * fills itself from file(). Row edits are stored cell by cell through RowsModel, while column
 * edits stay in the widget until write() passes them on together. A derived constructor must build
 * its widgets before it calls choose(), because shown() uses them.
 */
#include "windows/shell/table_tools.h"

#include "books/console/table_file.h"
#include "books/station.h"
#include "core/error.h"
#include "core/format.h"
#include "store/installation.h"
#include "store/table.h"
#include "windows/shell/command_prompt.h"
#include "windows/shell/place.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zop::windows::shell {

using books::console::NewColumn;
using books::console::TableFile;

// ---- The file and its table

TableTool::TableTool(books::Station& station, const QString& path, const QString& caption, QWidget* parent)
    : QWidget(parent)
    , station_(station)
    , path_(path)
    , caption_(caption) {
    setWindowTitle(caption + QStringLiteral(" - ") + QFileInfo(path).fileName());
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Datoteka: ") + QFileInfo(path).absoluteFilePath()), 1);
    if (TableFile::isDatabase(path)) {
        tables_ = new QComboBox;
        tables_->setObjectName(QStringLiteral("tabela"));
        tables_->addItems(TableFile::tablesOf(station, path));
        // addItems selects the first entry of an empty box; -1 clears that, so the placeholder
        // shows and no table looks open before one is picked.
        tables_->setCurrentIndex(-1);
        tables_->setPlaceholderText(QStringLiteral("izberi tabelo"));
        tables_->setMinimumContentsLength(16);
        auto* label = new QLabel(QStringLiteral("&Tabela:"));
        label->setBuddy(tables_);
        head->addWidget(label);
        head->addWidget(tables_);
        // textActivated comes from the user's choice only, so setCurrentText in choose() does not
        // open the table a second time.
        connect(tables_, &QComboBox::textActivated, this, [this](const QString& t) { open(t); });
    }
    layout->addLayout(head);
    body_ = new QVBoxLayout;
    layout->addLayout(body_, 1);
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("stanje"));
    layout->addWidget(status_);
    resize(900, 560);
}

TableTool::~TableTool() = default;

void TableTool::choose(const QString& table) {
    if (tables_) tables_->setCurrentText(table);
    open(table);
}

void TableTool::open(const QString& table) {
    try {
        // Built in a local first: if the constructor throws, file_ and the view still hold the
        // previous table.
        auto next = std::make_unique<TableFile>(station_, path_, table);
        file_ = std::move(next); // the view takes its new model at once, below
        setWindowTitle(caption_ + QStringLiteral(" - ") + file_->title());
        status_->clear();
        shown();
    } catch (const Error& e) {
        station_.prompter().error(e.message());
    }
}

// ---- The rows, read a page at a time and written one change at a time

class RowsModel : public QAbstractTableModel {
public:
    RowsModel(TableFile& file, Prompter& prompter, QObject* parent)
        : QAbstractTableModel(parent)
        , file_(file)
        , prompter_(prompter)
        , layout_(file.table().layout()) {}

    int rowCount(const QModelIndex& = {}) const override { return int(rows_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return layout_->size(); }

    bool canFetchMore(const QModelIndex& = {}) const override { return !all_; }
    // Reads the next 200 rows, continuing after the last one held. A short page marks the end:
    // with 450 rows the pages are 200, 200 and 50. With exactly 400 the third read is empty, sets
    // all_ and returns before beginInsertRows, whose last row would otherwise lie before its
    // first.
    void fetchMore(const QModelIndex& = {}) override {
        store::Select s;
        s.limit = page;
        if (!rows_.empty()) s.after = &rows_.back();
        std::vector<store::Row> more = file_.table().select(s);
        all_ = more.size() < size_t(page);
        if (more.empty()) return;
        beginInsertRows({}, int(rows_.size()), int(rows_.size() + more.size()) - 1);
        for (auto& r : more)
            rows_.push_back(std::move(r));
        endInsertRows();
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Vertical)
            return role == Qt::DisplayRole ? QVariant(qlonglong(rows_[size_t(section)].recno())) : QVariant();
        const store::Column& c = layout_->column(section);
        if (role == Qt::DisplayRole) return c.name;
        if (role == Qt::ToolTipRole) return typeText(c);
        return {};
    }

    QVariant data(const QModelIndex& i, int role) const override {
        const store::Column& c = layout_->column(i.column());
        const store::Value& v = rows_[size_t(i.row())].value(i.column());
        // A logical value is shown as a check box alone; the other roles get nothing, so no text
        // stands beside it.
        if (auto* b = std::get_if<bool>(&v))
            return role == Qt::CheckStateRole ? QVariant(*b ? Qt::Checked : Qt::Unchecked) : QVariant();
        if (role == Qt::TextAlignmentRole)
            return std::holds_alternative<Decimal>(v) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                                      : QVariant();
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        // Line breaks become spaces for display, to keep the row on one line; the edit role gets
        // the text as stored.
        if (auto* s = std::get_if<QString>(&v))
            return role == Qt::DisplayRole ? QString(*s).replace('\n', ' ') : *s;
        if (auto* d = std::get_if<QDate>(&v)) return formatDate(*d);
        return formatNumber(std::get<Decimal>(v), c.decimals, role == Qt::DisplayRole);
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        const store::Column& c = layout_->column(i.column());
        // A foreign column can be selected but not changed. A logical one is toggled by its check
        // box and gets no editor.
        if (c.foreign) return f;
        return f | (c.kind == Kind::Logical ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
    }

    // A value is checked against its column before it is written: a number or date that cannot be
    // read, or a value too wide, is refused and the row stays as stored.
    bool setData(const QModelIndex& i, const QVariant& typed, int role) override {
        const store::Column& c = layout_->column(i.column());
        store::Value v;
        if (role == Qt::CheckStateRole) {
            v = typed.toInt() == Qt::Checked;
        } else if (role != Qt::EditRole) {
            return false;
        } else if (c.kind == Kind::Numeric) {
            // A cell emptied by the user counts as 0 and is not refused as unreadable.
            auto n =
                readNumber(typed.toString().trimmed().isEmpty() ? QStringLiteral("0") : typed.toString());
            if (!n) return refuse(QStringLiteral("»%1« ni število").arg(typed.toString()));
            v = *n;
        } else if (c.kind == Kind::Date) {
            auto d = readDate(typed.toString().trimmed());
            if (!d) return refuse(QStringLiteral("»%1« ni datum").arg(typed.toString()));
            v = *d;
        } else {
            v = typed.toString();
        }
        // The change is made on a copy, so that a refusal or an error leaves the row in rows_ as
        // it was.
        store::Row row = rows_[size_t(i.row())];
        try {
            row.setValue(i.column(), v);
            if (!row.anyChanged()) return true;
            store::UpdateResult r = file_.table().update(row);
            if (!r)
                return refuse(
                    QStringLiteral("Vrstice %1 ni več: zbrisala jo je druga postaja").arg(row.recno()));
        } catch (const Error& e) {
            return refuse(e.message());
        }
        // Marked stored before it goes back into rows_, so the next edit of this row starts with
        // no pending changes.
        row.markStored();
        rows_[size_t(i.row())] = row;
        emit dataChanged(index(i.row(), 0), index(i.row(), columnCount() - 1));
        return true;
    }

    static QString typeText(const store::Column& c) {
        switch (c.kind) {
        case Kind::Char:
            return QStringLiteral("C(%1)").arg(c.width);
        case Kind::Numeric:
            return QStringLiteral("N(%1,%2)").arg(c.width).arg(c.decimals);
        case Kind::Date:
            return QStringLiteral("D");
        case Kind::Logical:
            return QStringLiteral("L");
        case Kind::Memo:
            break;
        }
        return QStringLiteral("M");
    }

private:
    static constexpr int page = 200;
    bool refuse(const QString& why) {
        prompter_.error(why);
        return false;
    }

    TableFile& file_;
    Prompter& prompter_;
    store::LayoutPtr layout_;
    std::vector<store::Row> rows_;
    bool all_ = false;
};

TableBrowser::TableBrowser(books::Station& station, const QString& path, QWidget* parent)
    : TableTool(station, path, QStringLiteral("Spremeni tabelo"), parent) {
    setObjectName(QStringLiteral("spremeni_tabelo"));
    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("vrstice"));
    grid_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::AnyKeyPressed);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    body_->addWidget(grid_);
    // A single table opens at once; this stands after grid_ is made because open() ends in
    // shown(), which uses it. A database waits for a pick, with the focus on the picker.
    if (!tables()) choose(QString());
    if (tables()) tables()->setFocus();
}

// The old model refers to a TableFile that open() has just replaced, so it gives way before
// anything reads from it. setModel does not delete the model it displaces, hence the delete, and
// only after the view has let go; on the first table old is null.
void TableBrowser::shown() {
    QAbstractItemModel* old = grid_->model();
    model_ = new RowsModel(*file(), station_.prompter(), grid_);
    grid_->setModel(model_);
    delete old;
    model_->fetchMore();
    const int digit = grid_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    store::LayoutPtr layout = file()->table().layout();
    for (int i = 0; i < layout->size(); ++i) {
        const store::Column& c = layout->column(i);
        int widest = c.kind == Kind::Numeric ? 14 : 30; // a N(19,2) price is rarely wider than this
        // Width in characters: at least the column's name, and at most 14 for numbers or 30 for
        // the rest unless the name is longer. N(19,2) named cena gets 14, C(3) named oznaka gets
        // 6. The inner max keeps the upper bound from falling below the lower, which clamp
        // requires: a name of 35 characters gives 35 for both.
        int characters = std::clamp(c.width, int(c.name.size()), std::max(widest, int(c.name.size())));
        grid_->setColumnWidth(i, digit * characters + 16);
    }
    status_->setText(QStringLiteral("%1: vrstic %2. Sprememba celice se zapiše takoj.")
                         .arg(file()->title())
                         .arg(file()->table().count()));
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, 0));
    grid_->setFocus();
}

// ---- The columns

namespace {

// kindNames, kinds and the default widths in addColumn() share one order, since the picker's index
// is used for all three.
const char* const kindNames[] = {"Znaki (C)", "Število (N)", "Datum (D)", "Logično (L)", "Besedilo (M)"};
constexpr Kind kinds[] = {Kind::Char, Kind::Numeric, Kind::Date, Kind::Logical, Kind::Memo};

int kindIndex(Kind k) {
    for (int i = 0; i < 5; ++i)
        if (kinds[i] == k) return i;
    return 0;
}

enum Column { Name, Type, Width, Decimals };

} // namespace

StructureEditor::StructureEditor(books::Station& station, const QString& path, QWidget* parent)
    : TableTool(station, path, QStringLiteral("Spremeni strukturo"), parent) {
    setObjectName(QStringLiteral("spremeni_strukturo"));
    columns_ = new QTableWidget(0, 4);
    columns_->setObjectName(QStringLiteral("stolpci"));
    columns_->setHorizontalHeaderLabels({QStringLiteral("Ime"), QStringLiteral("Vrsta"),
                                         QStringLiteral("Širina"), QStringLiteral("Decimalke")});
    columns_->horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    columns_->setColumnWidth(Type, 160);
    columns_->setSelectionMode(QAbstractItemView::SingleSelection);
    columns_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked |
                              QAbstractItemView::AnyKeyPressed);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& text, const QString& name, auto slot) {
        auto* b = new QPushButton(text);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button(QStringLiteral("&Dodaj stolpec"), QStringLiteral("dodaj"), [this] { addColumn(); });
    button(QStringLiteral("&Odstrani stolpec"), QStringLiteral("odstrani"), [this] { removeColumn(); });
    buttons->addStretch(1);
    button(QStringLiteral("&Zapiši"), QStringLiteral("zapisi"), [this] { write(); });
    button(QStringLiteral("&Prekliči"), QStringLiteral("preklici"), [this] { close(); });
    body_->addWidget(columns_);
    body_->addLayout(buttons);
    auto* hint =
        new QLabel(QStringLiteral("Ime, širino in decimalke popraviš v celici. Nič se ne zapiše pred "
                                  "»Zapiši«; tedaj se spremeni vse ali nič."));
    hint->setWordWrap(true);
    body_->addWidget(hint);
    if (!tables()) choose(QString());
    if (tables()) tables()->setFocus();
}

void StructureEditor::shown() {
    columns_->setRowCount(0);
    for (const NewColumn& c : books::console::columnsOf(*file()->table().layout())) {
        int row = columns_->rowCount();
        columns_->insertRow(row);
        auto* name = new QTableWidgetItem(c.name);
        // Two hidden values travel with the name cell: the column this row came from and whether
        // it is foreign. They survive a rename, so edited() can still tell which column the row
        // stands for.
        name->setData(Qt::UserRole, c.from);
        name->setData(Qt::UserRole + 1, c.foreign);
        columns_->setItem(row, Name, name);
        auto* type = new QTableWidgetItem(c.foreign ? QStringLiteral("drugo")
                                                    : QString::fromUtf8(kindNames[kindIndex(c.kind)]));
        type->setData(Qt::UserRole, int(c.kind));
        type->setFlags(type->flags() & ~Qt::ItemIsEditable);
        columns_->setItem(row, Type, type);
        for (auto [at, value] : {std::pair{Width, c.width}, std::pair{Decimals, c.decimals}}) {
            auto* item = new QTableWidgetItem(QString::number(value));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Width can be edited for Char and Numeric, decimals for Numeric alone. So C(10) opens
            // only its width, N(10,2) both, and a date or a foreign column neither.
            bool fixed = c.foreign || (c.kind != Kind::Char && c.kind != Kind::Numeric) ||
                         (at == Decimals && c.kind != Kind::Numeric);
            if (fixed) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            columns_->setItem(row, at, item);
        }
    }
    counted();
    if (columns_->rowCount() > 0) columns_->setCurrentCell(0, Name);
    columns_->setFocus();
}

// Adds a row at the end, with a name from its number: after three columns it is nov4. The name
// cell carries no hidden data, so edited() returns an empty from and foreign false for it.
void StructureEditor::addColumn() {
    if (!file()) return;
    int row = columns_->rowCount();
    columns_->insertRow(row);
    columns_->setItem(row, Name, new QTableWidgetItem(QStringLiteral("nov%1").arg(row + 1)));
    auto* kind = new QComboBox;
    for (const char* k : kindNames)
        kind->addItem(QString::fromUtf8(k));
    // A new row has a picker in the Type cell and no item; edited() tells the two sorts of row
    // apart by that.
    columns_->setCellWidget(row, Type, kind);
    for (auto [at, value] : {std::pair{Width, 10}, std::pair{Decimals, 0}}) {
        auto* item = new QTableWidgetItem(QString::number(value));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        columns_->setItem(row, at, item);
    }
    // Connected after the picker is filled and both number cells exist: filling it changes the
    // index, and the slot writes into those cells. The row is looked up by its picker each time,
    // since removing a row above shifts it.
    connect(kind, &QComboBox::currentIndexChanged, this, [this, kind](int i) {
        for (int row = 0; row < columns_->rowCount(); ++row) {
            if (columns_->cellWidget(row, Type) != kind) continue;
            // Indexed by kind: choosing Datum, index 2, sets width 8 and decimals 0.
            int fixed[] = {10, 10, 8, 1, 10};
            columns_->item(row, Width)->setText(QString::number(fixed[i]));
            columns_->item(row, Decimals)->setText(QStringLiteral("0"));
        }
    });
    columns_->setCurrentCell(row, Name);
    columns_->setFocus();
    counted();
}

void StructureEditor::removeColumn() {
    if (!file()) return;
    int row = columns_->currentRow();
    if (row >= 0) columns_->removeRow(row);
    counted();
}

void StructureEditor::counted() {
    status_->setText(QStringLiteral("%1: stolpcev %2.").arg(file()->title()).arg(columns_->rowCount()));
}

// Reads the rows top to bottom into the list that changeStructure() receives, so the order in the
// widget is the order passed on. Text that is not a number comes out of toInt() as 0.
std::vector<NewColumn> StructureEditor::edited() const {
    std::vector<NewColumn> out;
    for (int row = 0; row < columns_->rowCount(); ++row) {
        NewColumn c;
        c.name = columns_->item(row, Name)->text().trimmed();
        c.from = columns_->item(row, Name)->data(Qt::UserRole).toString();
        c.foreign = columns_->item(row, Name)->data(Qt::UserRole + 1).toBool();
        if (auto* kind = qobject_cast<QComboBox*>(columns_->cellWidget(row, Type)))
            c.kind = kinds[kind->currentIndex()];
        else
            c.kind = Kind(columns_->item(row, Type)->data(Qt::UserRole).toInt());
        c.width = columns_->item(row, Width)->text().trimmed().toInt();
        c.decimals = columns_->item(row, Decimals)->text().trimmed().toInt();
        out.push_back(c);
    }
    return out;
}

// Returns false when no table is open, when changeStructure() declines or when it throws; in these
// cases the list keeps the user's edits for another try.
bool StructureEditor::write() {
    if (!file()) return false;
    try {
        if (!books::console::changeStructure(*file(), edited(), station_.prompter())) return false;
    } catch (const Error& e) {
        station_.prompter().error(e.message());
        return false;
    }
    // shown() reads the layout back, so that added rows become ordinary ones, and sets the status
    // through counted(); the message of success must therefore come after it.
    shown();
    status_->setText(QStringLiteral("Zgradba tabele %1 je spremenjena.").arg(file()->title()));
    return true;
}

// ---- Opening them

namespace {

QString chooseTable(books::Station& station, const QString& caption) {
    Prompt p;
    p.kind = Prompt::OpenFile;
    p.title = caption;
    p.text = QStringLiteral("Izberi tabelo");
    p.filter = QStringLiteral("Tabele (*.dbf *.dbc *.DBF *.DBC)");
    p.start = station.dataFolder();
    return station.prompter().ask(p).value;
}

// Makes the window without a parent, since place() decides between a child window and one of its
// own. Null is returned when no file is chosen or when the constructor throws. An Error while
// opening the table itself is reported inside open() and does not come here. The pointer is good
// only until the window closes, as it is deleted then.
template <class Tool> Tool* openTool(books::Station& station, const QString& caption, QWidget* parent) {
    QString path = chooseTable(station, caption);
    if (path.isEmpty()) return nullptr;
    try {
        auto* tool = new Tool(station, path);
        place(tool, parent);
        return tool;
    } catch (const Error& e) {
        station.prompter().error(e.message());
        return nullptr;
    }
}

} // namespace

TableBrowser* openTableBrowser(books::Station& station, QWidget* parent) {
    return openTool<TableBrowser>(station, QStringLiteral("Spremeni tabelo"), parent);
}

StructureEditor* openStructureEditor(books::Station& station, QWidget* parent) {
    return openTool<StructureEditor>(station, QStringLiteral("Spremeni strukturo"), parent);
}

} // namespace zop::windows::shell
