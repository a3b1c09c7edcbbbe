/*
 * Turns two dates into one print run, shown in a preview or sent to the printer. The two date
 * boxes write into shared values that datum1() and datum2() read back. A button click goes through
 * act() to run(), which calls the overridable steps in a fixed order: prepare(), rows(),
 * variables(). The finished PrintRun stays in run_, where lastRun() finds it and reject() tests
 * for it.
 */
#include "ui/date_range_report.h"

#include "books/printing/row_sources.h"
#include "books/station.h"
#include "core/errhand.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/print_run.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zop::ui {

DateRangeReport::DateRangeReport(books::Station& station, const QString& name, const QString& caption,
                                 QWidget* parent)
    : QDialog(parent)
    , station_(station)
    , workspace_(std::make_unique<store::Workspace>(station.connection(), station.today()))
    , datum1_(std::make_shared<store::Value>())
    , datum2_(std::make_shared<store::Value>()) {
    setObjectName(name);
    setWindowTitle(caption);
    auto date = [this](const std::shared_ptr<store::Value>& v, const QString& column) {
        store::Column c;
        c.name = column;
        c.kind = Kind::Date;
        c.width = 8;
        auto* d = new DateBox(Binding::value(v, c), this);
        d->tellThrough(station_.prompter());
        d->load();
        return d;
    };
    auto* from = date(datum1_, QStringLiteral("datum1"));
    auto* to = date(datum2_, QStringLiteral("datum2"));
    auto* dates = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Datum dokumenta"), this);
    label->setBuddy(from);
    dates->addWidget(label);
    dates->addWidget(from);
    dates->addWidget(new QLabel(QStringLiteral("do"), this));
    dates->addWidget(to);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The flag is copied into each button's handler: false previews, true prints.
    for (auto [caption, print] : {std::pair{"Pregled", false}, std::pair{"Natisni", true}}) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setAutoDefault(true);
        connect(b, &QPushButton::clicked, this, [this, print] { act(print); });
        buttons->addWidget(b);
    }
    auto* all = new QVBoxLayout(this);
    all->addLayout(dates);
    all->addStretch();
    all->addLayout(buttons);
}

// The cast holds because the constructor installs a QVBoxLayout. Index 1 is the place right under
// the dates, so of several widgets the last one added stands highest.
void DateRangeReport::addBelowDates(QWidget* w) {
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, w);
}

// Defined here, where PrintRun and Workspace are complete types: the header only declares them,
// and unique_ptr needs the whole type to delete it.
DateRangeReport::~DateRangeReport() = default;

void DateRangeReport::closedByItsButtonsOnly() {
    buttonsOnly_ = true;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

// QDialog's close event comes through here as well as Escape. The close() that ends act()
// therefore works in buttons-only mode just because run_ is set by then.
void DateRangeReport::reject() {
    if (!buttonsOnly_ || run_) QDialog::reject();
}

// The value must hold a QDate; std::get throws on any other type.
QDate DateRangeReport::datum1() const {
    return std::get<QDate>(*datum1_);
}

QDate DateRangeReport::datum2() const {
    return std::get<QDate>(*datum2_);
}

void DateRangeReport::prints(QString layout, QString source, QStringList order) {
    layout_ = std::move(layout);
    source_ = std::move(source);
    order_ = std::move(order);
}

std::map<QString, store::Value> DateRangeReport::variables() const {
    return {{QStringLiteral("datum1"), datum1()}, {QStringLiteral("datum2"), datum2()}};
}

books::PrintRows DateRangeReport::rows(const books::Filter& range) {
    return books::printing::readRows(station_.connection(), source_, {range, order_, station_.today()});
}

// prepare() comes before the rows are read, since they may come from what it builds. The old run
// is dropped first, so a failure in rows() leaves none behind. The reference returned is good
// until the next run.
const PrintRun& DateRangeReport::run() {
    prepare();
    books::Filter filter = books::dateRange(datum1(), datum2());
    run_.reset();
    books::PrintRows r = rows(filter);
    report::Input in;
    in.variables = variables();
    in.bounds = filter.describe();
    run_ = std::make_unique<PrintRun>(station_, layout_, std::move(r), in);
    return *run_;
}

void DateRangeReport::act(bool print) {
    // A field that still has the focus must agree to be left; if it refuses, nothing is read or
    // printed.
    if (auto* f = dynamic_cast<Field*>(focusWidget()); f && !f->leave()) return;
    try {
        const PrintRun& r = run();
        if (print)
            r.printWithDialog(this);
        else
            r.preview(this);
    } catch (const Error& e) {
        // After an error the window stays open, so the dates can be changed and the run tried
        // again.
        ERRHAND(station_.prompter(), e);
        return;
    }
    close();
}

} // namespace zop::ui
