/*
 * Builds the dialogs in which a report is narrowed, and turns what was entered into bounds and a
 * filter. A derived constructor adds its ranges and buttons and ends with finish(), which puts
 * them into the window. Each bound is tied to a value, either one of the station's run-wide bounds
 * or one the dialog owns, and bounds() reads those values, not the controls. That is why act()
 * first leaves the focused field and only then runs the button's action.
 */
#include "ui/report_filter_dialog.h"

#include "books/schema/tables.h"
#include "core/errhand.h"
#include "store/stored.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "ui/option_group.h"
#include "ui/style.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusTipEvent>
#include <QVBoxLayout>

namespace zop::ui {

namespace {

// Describes a value that belongs to no table, so that a control can be bound to it like a column.
store::Column shape(const QString& name, Kind kind, int width, int decimals = 0) {
    store::Column c;
    c.name = name;
    c.kind = kind;
    c.width = width;
    c.decimals = decimals;
    return c;
}

// A value holding anything other than text reads as an empty string, where std::get would throw.
QString text(const std::shared_ptr<store::Value>& v) {
    auto* s = std::get_if<QString>(v.get());
    return s ? *s : QString();
}

// A drop-down list of a code list's code and name. A right click turns it to name then code,
// sorted by name, and the next one back; in both the bound takes the code.
class CodeNameList : public ListBox {
public:
    CodeNameList(Binding binding, books::Station& station, const TableDef& table, QString code, QString name,
                 QWidget* parent)
        : ListBox(std::move(binding), parent)
        , station_(station)
        , table_(table)
        , code_(std::move(code))
        , name_(std::move(name)) {
        typed();
        fill(false);
    }

protected:
    void contextMenuEvent(QContextMenuEvent* e) override {
        // What was typed is committed while the list still has the order it was typed in; fill()
        // then changes both the rows and the permitted length.
        commit();
        fill(!byName_);
        const QString tip =
            byName_ ? QStringLiteral("Iskanje po nazivu") : QStringLiteral("Iskanje po šifri");
        setToolTip(tip);
        setStatusTip(tip);
        // Setting the status tip alone shows nothing until the mouse enters again, so the event is
        // sent at once.
        QStatusTipEvent shown(tip);
        QCoreApplication::sendEvent(this, &shown);
        e->accept();
    }

private:
    void fill(bool byName) {
        // Set before the rows are asked for, and read by the next right click to turn the list
        // back.
        byName_ = byName;
        // A name is typed at its own width; the bound still takes the code.
        lineEdit()->setMaxLength(byName ? 40 : binding_.shape().width);
        rowsOf(station_, table_, byName ? name_ : code_, code_,
               byName ? QStringList{name_, code_} : QStringList{code_, name_});
    }

    books::Station& station_;
    // Held by reference: the table definition must outlive the list.
    const TableDef& table_;
    QString code_, name_;
    bool byName_ = false;
};

// Both dialogs take their group bounds from here, so the two offer the same rows and the same
// width of four characters.
ListBox* groupList(books::Station& station, const std::shared_ptr<store::Value>& v, const QString& name,
                   QWidget* parent) {
    auto* l = new ListBox(Binding::value(v, shape(name, Kind::Char, 4)), parent);
    l->typed();
    l->rowsOf(station, tables::grup, QStringLiteral("sif_gr"), QStringLiteral("sif_gr"),
              {QStringLiteral("sif_gr"), QStringLiteral("naz_gr")});
    return l;
}

// The options are numbered from 1 in the order of the captions. The value is set to 1 before
// load(), so the group opens on its first option and order() or totalsOnly() can be asked before
// anyone has clicked.
OptionGroup* options(const std::shared_ptr<store::Value>& v, const QString& name, const QStringList& captions,
                     QWidget* parent) {
    std::vector<OptionGroup::Option> list;
    for (int i = 0; i < captions.size(); ++i)
        list.push_back({captions[i], i + 1});
    auto* g = new OptionGroup(Binding::value(v, shape(name, Kind::Numeric, 1)), list, Qt::Vertical, parent);
    *v = Decimal(1);
    g->load();
    return g;
}

} // namespace

// The grid and the button row have no parent until finish() adds them to the window's layout. The
// widgets put into them are created with the dialog as parent, so they belong to it from the
// start.
FilterDialog::FilterDialog(books::Station& station, const QString& name, QWidget* parent)
    : QDialog(parent)
    , grid_(new QGridLayout)
    , buttons_(new QHBoxLayout)
    , orderValue_(std::make_shared<store::Value>())
    , station_(station)
    , workspace_(std::make_unique<store::Workspace>(station.connection(), station.today())) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Izbira vnosa"));
    // Row 0 holds only this heading, above the column of upper bounds; the ranges start at row 1.
    grid_->addWidget(new QLabel(QStringLiteral("Do"), this), 0, 2);
    grid_->setColumnStretch(1, 1);
    grid_->setColumnStretch(2, 1);
}

FilterDialog::~FilterDialog() = default;

// captions_ and controls_ grow together, one entry for each call, and ArFilter::switchOff()
// indexes both by the kind of bound. The order of the calls is therefore part of the contract. The
// row returned is one more than that index: the first range is index 0 in row 1.
int FilterDialog::addRange(const QString& caption, const std::function<QWidget*()>& makeFrom,
                           const std::function<QWidget*()>& makeTo) {
    // Made in this order, so that the tab order goes from the lower bound to the upper one.
    QWidget* from = makeFrom();
    QWidget* to = makeTo();
    int row = grid_->rowCount();
    auto* label = new QLabel(caption, this);
    label->setBuddy(from);
    grid_->addWidget(label, row, 0);
    grid_->addWidget(from, row, 1);
    grid_->addWidget(to, row, 2);
    captions_.push_back(label);
    controls_.emplace_back(from, to);
    return row;
}

QPushButton* FilterDialog::addButton(const QString& caption, Action action) {
    auto* b = new QPushButton(caption, this);
    b->setAutoDefault(true); // Enter on the focused button presses it
    // The dialog is the context object, so the connection ends with it; the action is copied into
    // the lambda.
    connect(b, &QPushButton::clicked, this, [this, action] { act(action); });
    buttons_->addWidget(b);
    return b;
}

// text() returns a copy, so removing the '&' leaves the button's own caption as it is. The search
// also reaches buttons nested in other widgets; without a match the result is null.
QPushButton* FilterDialog::button(const QString& caption) const {
    for (auto* b : findChildren<QPushButton*>())
        if (b->text().remove(QLatin1Char('&')) == caption) return b;
    return nullptr;
}

// `value` is a pointer to member that picks the bound to edit. The binding reads and writes that
// member of the station directly, so every filter window on the same station works on the same
// bound.
Lookup* FilterDialog::sharedLookup(books::CodeList list, QString books::SharedBounds::*value,
                                   const QString& name) {
    const books::CodeListInfo& info = books::codeList(list);
    // The column is taken from the code list's own table, so the bound has the kind and width of a
    // real code; only the name is changed to that of the bound.
    store::Column c = store::columnOf(*info.table->column(info.code.toStdString()));
    c.name = name;
    // The lambdas keep this pointer, so the station's bounds must outlive the control.
    books::SharedBounds* shared = &station_.bounds();
    Binding b = Binding::of(
        c, [] { return true; }, [shared, value] { return store::Value(shared->*value); },
        [shared, value, c](store::Value v) {
            // A layout of one column lets fitted() shape the value, at index 0, before it is
            // stored. The column must be a text one, as std::get<QString> throws otherwise.
            store::Layout one(QStringLiteral("window"), {c});
            shared->*value = std::get<QString>(store::fitted(one, 0, std::move(v)));
        });
    auto* l = new Lookup(station_, list, *workspace_, std::move(b), this);
    // A bound need not be a code of the list (empty, or the start of codes): it is taken as typed.
    l->dodaj().valid([](const books::Hit&) { return true; }).onRefresh([] {});
    // Remembered so that event() and showEvent() can load it again from the shared bounds.
    shared_.push_back(l);
    return l;
}

std::shared_ptr<store::Value> FilterDialog::ownValue() {
    return std::make_shared<store::Value>();
}

// Falls back to 1, the first option, while the value holds no number.
int FilterDialog::order() const {
    auto* d = std::get_if<Decimal>(orderValue_.get());
    return d ? int(d->toInt64()) : 1;
}

// Called once, at the end of a constructor, since it installs the window's layout. The stretch
// goes in front of the buttons already added and pushes them to the right; without a side widget
// the grid takes the whole width.
void FilterDialog::finish(QWidget* side) {
    auto* top = new QHBoxLayout;
    top->addLayout(grid_, 1);
    if (side) top->addWidget(side, 0, Qt::AlignTop);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addStretch();
    buttons_->insertStretch(0);
    all->addLayout(buttons_);
}

void FilterDialog::act(Action action) {
    // A field that refuses to be left stops the action, so no report runs on an entry it rejected.
    // When the focus is on something else, such as the button itself, the cast gives null and the
    // action goes ahead.
    if (auto* f = dynamic_cast<Field*>(focusWidget()); f && !f->leave()) return;
    try {
        switch (action) {
        case Pregled:
            pregled();
            break;
        case Natisni:
            natisni();
            break;
        case Graf:
            graf();
            break;
        }
    } catch (const Error& e) {
        ERRHAND(station_.prompter(), e);
    }
}

// The box with the focus is passed over, so a bound being typed is not overwritten by the stored
// one.
bool FilterDialog::event(QEvent* e) {
    // Another filter window may have changed the run-wide bounds meanwhile.
    if (e->type() == QEvent::WindowActivate)
        for (Lookup* l : shared_)
            if (!l->box().hasFocus()) l->box().load();
    return QDialog::event(e);
}

void FilterDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Every lookup is loaded here, even one with the focus: nothing has been typed yet in a window
    // just being shown.
    for (Lookup* l : shared_)
        l->box().load();
    const QRect over = parentWidget() ? parentWidget()->window()->geometry() : screen()->availableGeometry();
    // Subtracting its own centre puts the middle of the window on the middle of the parent, or of
    // the screen when there is no parent. A window of 400 by 200 has its centre at (199, 99), so
    // around the point (500, 400) it moves to (301, 301).
    move(over.center() - rect().center());
}

// Each value is shared by a control's binding and bounds(). Partner and article bounds are absent
// because they live in the station.
struct ArFilter::Values {
    std::shared_ptr<store::Value> sm1 = std::make_shared<store::Value>(),
                                  sm2 = std::make_shared<store::Value>(),
                                  up1 = std::make_shared<store::Value>(),
                                  up2 = std::make_shared<store::Value>(),
                                  dok1 = std::make_shared<store::Value>(),
                                  dok2 = std::make_shared<store::Value>(),
                                  d1 = std::make_shared<store::Value>(),
                                  d2 = std::make_shared<store::Value>(),
                                  gr1 = std::make_shared<store::Value>(),
                                  gr2 = std::make_shared<store::Value>(),
                                  form = std::make_shared<store::Value>();
};

// Adds seven ranges, one for each flag in use_. Their order must agree with books::ArBounds::Kind,
// because switchOff() uses the kind as an index into the flags, the captions and the controls
// alike.
ArFilter::ArFilter(books::Station& station, QWidget* parent)
    : FilterDialog(station, QStringLiteral("arfilter"), parent)
    , values_(std::make_shared<Values>()) {
    using books::CodeList;
    using books::SharedBounds;
    Values& v = *values_;
    addRange(
        QStringLiteral("Poslovni partner"),
        [&] { return sharedLookup(CodeList::Partners, &SharedBounds::sif_pp1, QStringLiteral("sif_pp1")); },
        [&] { return sharedLookup(CodeList::Partners, &SharedBounds::sif_pp2, QStringLiteral("sif_pp2")); });
    addRange(
        QStringLiteral("Artikel"),
        [&] { return sharedLookup(CodeList::Articles, &SharedBounds::sif_ar1, QStringLiteral("sif_ar1")); },
        [&] { return sharedLookup(CodeList::Articles, &SharedBounds::sif_ar2, QStringLiteral("sif_ar2")); });
    // The lower and upper bound get separate lists over the same table, so each can be turned to
    // names on its own.
    auto list = [&](const std::shared_ptr<store::Value>& value, const QString& name, const TableDef& t,
                    const char* code, const char* naz) {
        return new CodeNameList(Binding::value(value, shape(name, Kind::Char, 4)), station, t,
                                QString::fromLatin1(code), QString::fromLatin1(naz), this);
    };
    addRange(
        QStringLiteral("Stroškovno mesto"),
        [&] { return list(v.sm1, QStringLiteral("sif_sm1"), tables::stm, "sif_sm", "naz_sm"); },
        [&] { return list(v.sm2, QStringLiteral("sif_sm2"), tables::stm, "sif_sm", "naz_sm"); });
    addRange(
        QStringLiteral("Uporabnik"),
        [&] { return list(v.up1, QStringLiteral("sif_up1"), tables::upor, "sif_up", "naz_up"); },
        [&] { return list(v.up2, QStringLiteral("sif_up2"), tables::upor, "sif_up", "naz_up"); });
    // The mask has ten places, matching the width of the bound's shape.
    auto number = [&](const std::shared_ptr<store::Value>& value, const QString& name) {
        auto* n = new NumberBox(Binding::value(value, shape(name, Kind::Numeric, 10)), this);
        n->mask(QStringLiteral("9999999999"));
        n->tellThrough(station.prompter());
        n->load();
        return n;
    };
    addRange(
        QStringLiteral("Številka dokumenta"), [&] { return number(v.dok1, QStringLiteral("sif_dok1")); },
        [&] { return number(v.dok2, QStringLiteral("sif_dok2")); });
    auto date = [&](const std::shared_ptr<store::Value>& value, const QString& name) {
        auto* d = new DateBox(Binding::value(value, shape(name, Kind::Date, 8)), this);
        d->tellThrough(station.prompter());
        d->load();
        return d;
    };
    addRange(
        QStringLiteral("Datum dokumenta"), [&] { return date(v.d1, QStringLiteral("datum1")); },
        [&] { return date(v.d2, QStringLiteral("datum2")); });
    addRange(
        QStringLiteral("Glavna grupa"),
        [&] { return groupList(station, v.gr1, QStringLiteral("sif_gr1"), this); },
        [&] { return groupList(station, v.gr2, QStringLiteral("sif_gr2"), this); });

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    order_ = options(orderValue_, QStringLiteral("urejeno"),
                     {QStringLiteral("Urejeno po artiklih"), QStringLiteral("po poslovnih partnerjih"),
                      QStringLiteral("po dokumentih")},
                     side);
    form_ = options(v.form, QStringLiteral("oblika"),
                    {QStringLiteral("Analitično"), QStringLiteral("Kumulativno")}, side);
    // The groups were made under `side` before their frames existed; here each moves into a frame
    // of its own.
    for (QWidget* g : {static_cast<QWidget*>(order_), static_cast<QWidget*>(form_)}) {
        auto* box = new QGroupBox(side);
        auto* inner = new QVBoxLayout(box);
        g->setParent(box);
        inner->addWidget(g);
        sideLayout->addWidget(box);
    }
    auto* notice = new QLabel(QStringLiteral("OPOZORILO : Pri izpisu lahko izbereš največ štiri (4) filtre "
                                             "naenkrat oziroma osem (8) neničelnih vrednosti pri vnosu"),
                              this);
    notice->setObjectName(QStringLiteral("opozorilo"));
    notice->setWordWrap(true);
    // Added after the ranges so that rowCount() gives the row below them: the heading is row 0,
    // the seven ranges are rows 1 to 7, and the notice takes row 8 across all three columns.
    grid_->addWidget(notice, grid_->rowCount(), 0, 1, 3);
    addButton(QStringLiteral("Pregled"), Pregled);
    addButton(QStringLiteral("Natisni"), Natisni);
    addButton(QStringLiteral("Graf po mesecih"), Graf);
    finish(side);
}

// A snapshot: later changes in the controls do not reach the returned bounds.
books::ArBounds ArFilter::bounds() const {
    const Values& v = *values_;
    const books::SharedBounds& s = station().bounds();
    books::ArBounds b;
    b.sif_pp1 = s.sif_pp1;
    b.sif_pp2 = s.sif_pp2;
    b.sif_ar1 = s.sif_ar1;
    b.sif_ar2 = s.sif_ar2;
    b.sif_sm1 = text(v.sm1);
    b.sif_sm2 = text(v.sm2);
    b.sif_up1 = text(v.up1);
    b.sif_up2 = text(v.up2);
    // std::get throws on another type, so the number and date values must hold a Decimal and a
    // QDate by now, even when nothing was entered.
    b.sif_dok1 = std::get<Decimal>(*v.dok1);
    b.sif_dok2 = std::get<Decimal>(*v.dok2);
    b.datum1 = std::get<QDate>(*v.d1);
    b.datum2 = std::get<QDate>(*v.d2);
    b.sif_gr1 = text(v.gr1);
    b.sif_gr2 = text(v.gr2);
    // The flags go along because a partner or article bound that was switched off still has its
    // run-wide value; only its flag tells the filter to pass it over.
    std::copy(std::begin(use_), std::end(use_), b.use);
    return b;
}

books::Filter ArFilter::izfilter() const {
    return books::izfilter(bounds());
}

bool ArFilter::totalsOnly() const {
    // 2 is the second caption of the form options; the group opens on 1, so the answer is false
    // until that is changed.
    auto* d = std::get_if<Decimal>(values_->form.get());
    return d && *d == Decimal(2);
}

// Clears the flag, greys the caption and both controls, and then empties the values the dialog
// owns.
void ArFilter::switchOff(books::ArBounds::Kind kind) {
    use_[kind] = false;
    captions_[size_t(kind)]->setEnabled(false);
    auto [from, to] = controls_[size_t(kind)];
    for (QWidget* w : {from, to}) {
        w->setEnabled(false);
        auto* f = dynamic_cast<Field*>(w);
        // The dialog's own bounds go back to empty; the run-wide ones stay for the next window.
        if (kind != books::ArBounds::Partner && kind != books::ArBounds::Article && f) {
            Binding b = f->binding();
            // The empty value is of the bound's own kind, so a number stays a number and a date a
            // date, as bounds() expects. load() then shows it in the control.
            b.set(store::emptyValue(b.shape().kind));
            f->load();
        }
    }
}

// The order keeps its value, so order() still answers with what was chosen before, or 1.
void ArFilter::switchOffOrder() {
    order_->setEnabled(false);
    looksSwitchedOff(*order_);
}

// The form likewise keeps its value, and totalsOnly() goes on reading it.
void ArFilter::switchOffForm() {
    form_->setEnabled(false);
    looksSwitchedOff(*form_);
}

// Only the texts change, not the numbers behind them: two captions rename options 1 and 2 and
// leave option 3 as it was. A caption without a button is skipped.
void ArFilter::orderCaptions(const QStringList& captions) {
    for (int i = 0; i < captions.size(); ++i)
        if (QRadioButton* b = order_->button(i + 1)) b->setText(captions[i]);
}

// addRange() runs the makers at once, so gr1_ and gr2_ must already exist; the initializer list
// sees to that.
ArtiFilter::ArtiFilter(books::Station& station, QWidget* parent)
    : FilterDialog(station, QStringLiteral("artifilter"), parent)
    , gr1_(ownValue())
    , gr2_(ownValue()) {
    using books::CodeList;
    using books::SharedBounds;
    addRange(
        QStringLiteral("Artikel"),
        [&] { return sharedLookup(CodeList::Articles, &SharedBounds::sif_ar1, QStringLiteral("sif_ar1")); },
        [&] { return sharedLookup(CodeList::Articles, &SharedBounds::sif_ar2, QStringLiteral("sif_ar2")); });
    addRange(
        QStringLiteral("Glavna grupa"),
        [&] { return groupList(station, gr1_, QStringLiteral("sif_gr1"), this); },
        [&] { return groupList(station, gr2_, QStringLiteral("sif_gr2"), this); });
    // The frame is made first, as it is the parent of the order options, and then goes to finish()
    // as the side widget.
    auto* box = new QGroupBox(this);
    auto* inner = new QVBoxLayout(box);
    order_ = options(
        orderValue_, QStringLiteral("urejeno"),
        {QStringLiteral("Urejeno po šifri"), QStringLiteral("po nazivu"), QStringLiteral("po glavni grupi")},
        box);
    inner->addWidget(order_);
    addButton(QStringLiteral("Pregled"), Pregled);
    addButton(QStringLiteral("Natisni"), Natisni);
    finish(box);
}

books::ArtiBounds ArtiFilter::bounds() const {
    const books::SharedBounds& s = station().bounds();
    // The values are matched by position, so this order must follow the fields of ArtiBounds: the
    // shared article bounds, then the dialog's own groups.
    return {s.sif_ar1, s.sif_ar2, text(gr1_), text(gr2_)};
}

books::Filter ArtiFilter::izfilter() const {
    return books::izfilter(bounds());
}

} // namespace zop::ui
