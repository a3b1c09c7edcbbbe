/*
 * Builds two dialogs in code. The first asks for five from-to ranges: its fields are bound to
 * shared values, a check box per range switches the pair off, and bounds copies flags and values
 * out together. Its partner and user lists are read once, at construction, through the caller's
 * workspace. The second opens a workspace of its own and sets a mover above two buttons.
 */
#include "ui/small_dialogs.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/list_box.h"
#include "ui/mover.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zop::ui {

namespace {

// Handles text and decimals; another kind, such as a date, comes out as an empty string.
QString text(const store::Value& v) {
    if (auto* s = std::get_if<QString>(&v)) return *s;
    if (auto* d = std::get_if<Decimal>(&v)) return QString::fromStdString(d->toString());
    return {};
}

std::vector<ListBox::Item> rowsOf(store::Workspace& ws, const TableDef& table, const QString& order,
                                  const QString& value, const QStringList& shown) {
    std::vector<ListBox::Item> items;
    store::Cursor& c = ws.open(table).orderBy(order);
    c.forEach([&](const store::Row& r) {
        // The item starts with the text of the `value` column, and the shown texts follow in the
        // order of `shown`, which fixes their column numbers in the list.
        ListBox::Item item{text(r.value(r.layout()->indexOf(value))), {}};
        for (const QString& s : shown)
            item.shown << text(r.value(r.layout()->indexOf(s)));
        items.push_back(std::move(item));
    });
    return items;
}

} // namespace

// A drop-down list of partners whose right click brings the next column to the front, so that
// typing searches by it: code, name, address, post, town, and back to the code.
class PartnerList : public ListBox {
public:
    PartnerList(Binding binding, QWidget* parent)
        : ListBox(std::move(binding), parent) {
        setStatusTip(QStringLiteral("Desni klik spremeni urejenost iskanja"));
        front(0);
    }

protected:
    void contextMenuEvent(QContextMenuEvent* e) override {
        // The remainder takes column 4 back to 0. The five matches both the tips in front and the
        // columns that the dialog passes for partners, so all three must change together.
        front((front_ + 1) % 5);
        e->accept();
    }

private:
    void front(int column) {
        static const char* tips[] = {"Iskanje po šifri", "Iskanje po nazivu", "Iskanje po naslovu",
                                     "Iskanje po pošti", "Iskanje po kraju"};
        front_ = column;
        // Changing the column and setting the index again could signal a new choice, though the
        // user has only changed what is searched.
        QSignalBlocker quiet(this);
        int at = currentIndex();
        setModelColumn(column); // what is shown, and what typing searches
        setCurrentIndex(at);
        // The cast is unchecked and relies on ListBox having a QTableView as its view. The
        // constructor calls front, so the view must exist once the base constructor has finished.
        auto* v = static_cast<QTableView*>(view());
        // moveSection takes positions on screen, not column numbers, hence visualIndex. The
        // columns already moved stay where they were pushed: after one full round the order is 0,
        // 4, 3, 2, 1.
        v->horizontalHeader()->moveSection(v->horizontalHeader()->visualIndex(column), 0);
        setToolTip(QString::fromUtf8(tips[column]));
    }
    int front_ = 0;
};

// One value for each end of a range, shared by pointer between the dialog and the field's binding,
// so that bounds can read them without going to the fields.
struct Zopplacila::Values {
    std::shared_ptr<store::Value> pp1 = std::make_shared<store::Value>(),
                                  pp2 = std::make_shared<store::Value>(),
                                  up1 = std::make_shared<store::Value>(),
                                  up2 = std::make_shared<store::Value>(),
                                  dok1 = std::make_shared<store::Value>(),
                                  dok2 = std::make_shared<store::Value>(),
                                  d1 = std::make_shared<store::Value>(),
                                  d2 = std::make_shared<store::Value>(),
                                  v1 = std::make_shared<store::Value>(),
                                  v2 = std::make_shared<store::Value>();
};

Zopplacila::Zopplacila(store::Workspace& callers, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , values_(std::make_shared<Values>()) {
    setObjectName(QStringLiteral("zopplacila"));
    setWindowTitle(QStringLiteral("Vnos filtra"));
    Values& v = *values_;
    // The order of these columns is the order in which PartnerList's right click steps through
    // them.
    auto partners = rowsOf(callers, tables::part, QStringLiteral("sif_pp"), QStringLiteral("sif_pp"),
                           {QStringLiteral("sif_pp"), QStringLiteral("naz_pp"), QStringLiteral("nas_pp"),
                            QStringLiteral("posta_pp"), QStringLiteral("kraj_pp")});
    auto users = rowsOf(callers, tables::upor, QStringLiteral("sif_up"), QStringLiteral("sif_up"),
                        {QStringLiteral("sif_up"), QStringLiteral("naz_up")});

    auto* pp1 = new PartnerList(Binding::text(v.pp1, 10), this);
    auto* pp2 = new PartnerList(Binding::text(v.pp2, 10), this);
    pp1->items(partners);
    pp2->items(partners);
    auto* up1 = new ListBox(Binding::text(v.up1, 4), this);
    auto* up2 = new ListBox(Binding::text(v.up2, 4), this);
    up1->items(users);
    up2->items(users);
    auto* dok1 = new NumberBox(Binding::number(v.dok1, 10, 0), this);
    auto* dok2 = new NumberBox(Binding::number(v.dok2, 10, 0), this);
    dok1->mask(QStringLiteral("9999999999"));
    dok2->mask(QStringLiteral("9999999999"));
    auto* d1 = new DateBox(Binding::date(v.d1), this);
    auto* d2 = new DateBox(Binding::date(v.d2), this);
    auto* v1 = new DateBox(Binding::date(v.v1), this);
    auto* v2 = new DateBox(Binding::date(v.v2), this);
    for (Field* f : std::initializer_list<Field*>{pp1, pp2, up1, up2, dok1, dok2, d1, d2, v1, v2}) {
        f->tellThrough(prompter);
        f->load();
    }

    // The order of these entries fixes the indices in ranges_, which bounds reads by number: 0
    // partners, 1 users, 2 documents, 3 document dates, 4 value dates.
    struct Range {
        const char* caption;
        QWidget* from;
        QWidget* to;
    } rows[] = {{"Pa&rtnerji", pp1, pp2},
                {"&Uporabniki", up1, up2},
                {"Do&kumenti", dok1, dok2},
                {"Datu&m dokumenta", d1, d2},
                {"Datum valute", v1, v2}};
    auto* grid = new QGridLayout;
    int line = 0;
    for (const Range& r : rows) {
        auto* box = new QCheckBox(QString::fromUtf8(r.caption), this);
        box->setChecked(true);
        ranges_.push_back(box);
        // The pointers are copied for the lambda below, since `rows` is gone once the constructor
        // ends.
        QWidget* from = r.from;
        QWidget* to = r.to;
        auto apply = [box, from, to] {
            // A ticked box means no limit, so its two fields are disabled; all five ranges start
            // that way.
            from->setEnabled(!box->isChecked());
            to->setEnabled(!box->isChecked());
        };
        // The box was ticked before toggled was connected, so the first state has to be applied by
        // hand.
        apply();
        connect(box, &QCheckBox::toggled, this, apply);
        grid->addWidget(box, line, 0);
        if (line == 0) grid->addWidget(new QLabel(QStringLiteral("Od"), this), line, 1);
        grid->addWidget(from, line, 2);
        grid->addWidget(to, line, 3);
        ++line;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    struct Button {
        const char* caption;
        void (Zopplacila::*act)();
    } acts[] = {{"&Pregled", &Zopplacila::pregled},
                {"&Datoteka", &Zopplacila::datoteka},
                {"&Tiskalnik", &Zopplacila::tiskalnik}};
    for (const Button& b : acts) {
        auto* w = new QPushButton(QString::fromUtf8(b.caption), this);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // could then press one.
        w->setAutoDefault(false);
        // The member pointer is copied into the lambda because `acts` is local to the constructor.
        connect(w, &QPushButton::clicked, this, [this, act = b.act] { (this->*act)(); });
        buttons->addWidget(w);
    }
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(buttons);
}

// `i` is used unchecked and must be 0 to 4, in the order in which the constructor adds the boxes.
QCheckBox& Zopplacila::range(int i) const {
    return *ranges_[size_t(i)];
}

Zopplacila::Bounds Zopplacila::bounds() const {
    // std::get throws when the value holds another type, so each one must still have the type its
    // field was bound to: text, decimal or date.
    auto s = [](const std::shared_ptr<store::Value>& v) { return std::get<QString>(*v); };
    auto n = [](const std::shared_ptr<store::Value>& v) { return std::get<Decimal>(*v); };
    auto d = [](const std::shared_ptr<store::Value>& v) { return std::get<QDate>(*v); };
    const Values& v = *values_;
    Bounds b;
    // The flags are the reverse of the ticks: true means that the limits apply. The values are
    // copied even for a range that is off, so a caller must look at the flag first.
    b.partners = !ranges_[0]->isChecked();
    b.users = !ranges_[1]->isChecked();
    b.documents = !ranges_[2]->isChecked();
    b.dates = !ranges_[3]->isChecked();
    b.valueDates = !ranges_[4]->isChecked();
    b.sif_pp1 = s(v.pp1);
    b.sif_pp2 = s(v.pp2);
    b.sif_up1 = s(v.up1);
    b.sif_up2 = s(v.up2);
    b.sif_dok1 = n(v.dok1);
    b.sif_dok2 = n(v.dok2);
    b.datum1 = d(v.d1);
    b.datum2 = d(v.d2);
    b.valuta1 = d(v.v1);
    b.valuta2 = d(v.v2);
    return b;
}

Mpizbira::Mpizbira(books::Station& station, QWidget* parent)
    : QDialog(parent)
    , workspace_(std::make_unique<store::Workspace>(station.connection(), station.today())) {
    setObjectName(QStringLiteral("mpizbira"));
    setWindowTitle(QStringLiteral("Izbira izpisa"));
    mover_ = new Mpmover(this);
    auto* preview = new QPushButton(QStringLiteral("Pregled"), this);
    auto* print = new QPushButton(QStringLiteral("Natisni"), this);
    preview->setAutoDefault(false);
    print->setAutoDefault(false);
    connect(preview, &QPushButton::clicked, this, [this] { pregled(); });
    connect(print, &QPushButton::clicked, this, [this] { natisni(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(preview);
    buttons->addWidget(print);
    auto* all = new QVBoxLayout(this);
    // The stretch of 1 gives the mover the spare height when the dialog grows.
    all->addWidget(mover_, 1);
    all->addLayout(buttons);
}

// Defaulted here, where store::Workspace is a complete type that unique_ptr can delete.
Mpizbira::~Mpizbira() = default;

} // namespace zop::ui
