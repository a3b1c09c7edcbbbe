/*
 * Draws ranked lists of customers, suppliers and articles as columns in one chart that all the
 * buttons share. Each button passes its own caption on, and the caption becomes the chart's title.
 * The "best" buttons query the books directly, while the "worst" one first has the stock engine
 * run into a file of its own, then shows the result as a table and only then as a chart. The spin
 * box is read at the moment of the click, so changing it does not redraw a chart already shown.
 */
#include "windows/stock/analiza.h"

#include "books/schema/tables.h"
#include "books/station.h"
#include "books/stock/analyses.h"
#include "books/stock/movements.h"
#include "core/errhand.h"
#include "core/format.h"
#include "store/installation.h"
#include "ui/chart_view.h"
#include "ui/chart_window.h"
#include "windows/stock/stock_jobs.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QUuid>
#include <QVBoxLayout>

namespace zop::windows::stock {

using books::stock::Best;
using books::stock::Ranked;

namespace {

// By way of text to a double, which may lose digits: good enough for the height of a column, not
// for reckoning. The table formats the Decimal itself.
double pixels(const Decimal& d) {
    return QString::fromStdString(d.toString()).toDouble();
}

// The height is the rang or the value, as byRang says. An article without a rang gets a column of
// height 0, so it keeps its place in the chart.
ui::ChartData chartOf(const QString& title, const std::vector<Ranked>& rows, bool byRang) {
    ui::ChartData d;
    d.title = title;
    for (const Ranked& r : rows)
        d.columns.push_back({byRang ? (r.rang ? pixels(*r.rang) : 0) : pixels(r.value), r.name.trimmed()});
    return d;
}

// As every other number on the screen: the decimal comma and groups of thousands.
QString shown(const Decimal& d, int places) {
    // Rounded to the same number of places that are then printed.
    return formatNumber(d.rounded(places), places);
}

// The worst articles as a table, before their chart.
void showTable(const std::vector<Ranked>& rows, QWidget* parent) {
    QDialog d(parent);
    d.setWindowTitle(QStringLiteral("Najslabši artikel"));
    auto* t = new QTableWidget(int(rows.size()), 5, &d);
    t->setObjectName(QStringLiteral("maxi"));
    t->setHorizontalHeaderLabels({QStringLiteral("Šifra"), QStringLiteral("Naziv"), QStringLiteral("Prejem"),
                                  QStringLiteral("Izdaja"), QStringLiteral("Rang")});
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < int(rows.size()); ++i) {
        const Ranked& r = rows[size_t(i)];
        // A missing rang leaves its cell empty here, though the chart draws it as 0.
        const QString cells[] = {r.code, r.name, shown(r.received, 2), shown(r.issued, 2),
                                 r.rang ? shown(*r.rang, 4) : QString()};
        for (int k = 0; k < 5; ++k) {
            auto* item = new QTableWidgetItem(cells[k]);
            if (k >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(i, k, item);
        }
    }
    t->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(t);
    d.resize(800, 500);
    // Waits until the table is closed, so worst changes the chart only after that. The dialog
    // lives on the stack and takes its table with it.
    d.exec();
}

} // namespace

Analiza::Analiza(books::Station& station, QWidget* parent)
    : QWidget(parent)
    , station_(station)
    , columns_(new QSpinBox(this))
    , chart_(new ui::ChartWindow({}, this)) {
    setObjectName(QStringLiteral("analiza"));
    setWindowTitle(QStringLiteral("Analiza"));
    setWindowState(Qt::WindowMaximized);
    columns_->setObjectName(QStringLiteral("stevilo"));
    columns_->setRange(1, 999); // at least one column
    columns_->setValue(10);
    auto* count = new QLabel(QStringLiteral("Število stolpcev"), this);
    count->setBuddy(columns_);

    auto* side = new QVBoxLayout;
    side->addWidget(count);
    side->addWidget(columns_);
    // Makes a captioned group with a button for each pair. The handler takes copies of the action
    // and the text, since the list they come from is gone when this returns. Errors are caught
    // inside the handler because an exception must not pass through Qt's event loop.
    auto box = [&](const QString& caption,
                   std::vector<std::pair<QString, std::function<void(const QString&)>>> buttons) {
        auto* g = new QGroupBox(caption, this);
        auto* inner = new QVBoxLayout(g);
        for (auto& [text, act] : buttons) {
            auto* b = new QPushButton(text, g);
            b->setAutoDefault(true);
            connect(b, &QPushButton::clicked, this, [this, act = act, text = text] {
                try {
                    act(text);
                } catch (const Error& e) {
                    ERRHAND(station_.prompter(), e);
                }
            });
            inner->addWidget(b);
        }
        side->addWidget(g);
    };
    // Turns a kind of ranking into a button's action; the kind is copied into it, the caption
    // arrives with the click.
    auto bestOf = [this](Best what) { return [this, what](const QString& c) { best(int(what), c); }; };
    box(QStringLiteral("Prodaja po dobavnicah"),
        {{QStringLiteral("Najboljši kupec"), bestOf(Best::Customers)},
         {QStringLiteral("Najboljši artikel "), bestOf(Best::DeliveredArticles)}});
    box(QStringLiteral("Nabava"), {{QStringLiteral("Najboljši dobavitelj"), bestOf(Best::Suppliers)},
                                   {QStringLiteral("Najboljši artikel"), bestOf(Best::ReceivedArticles)}});
    box(QStringLiteral("Maloprodaja "),
        {{QStringLiteral("Najboljši artikel "), bestOf(Best::RetailArticles)},
         {QStringLiteral("Najslabši artikel"), [this](const QString& c) { worst(c); }}});
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addWidget(chart_, 1);
    setFocusProxy(columns_);
}

// Compares the whole text, blanks included: "Najboljši artikel" gives the button under "Nabava",
// the same words with a trailing blank the one under "Prodaja po dobavnicah". An unknown caption
// gives null.
QPushButton* Analiza::button(const QString& caption) const {
    // "Najboljši artikel " stands twice: the one of delivery notes comes first.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

// `what` is a Best carried as an int. The query runs before setData, so when it throws, the chart
// keeps its former content and title.
void Analiza::best(int what, const QString& caption) {
    chart_->chart()->setData(
        chartOf(caption, books::stock::best(station_.connection(), Best(what), columns_->value()), false));
}

void Analiza::worst(const QString& caption) {
    // A file beside the temp table, with 12 hexadecimal digits of a fresh UUID in its name, so
    // that two runs at the same time do not write into the same file.
    const QString own =
        QFileInfo(station_.installation().freeTable(zop::tables::temp, station_.dataFolder()))
            .dir()
            .filePath(
                QStringLiteral("movements-%1.dbf").arg(QUuid::createUuid().toString(QUuid::Id128).left(12)));
    std::vector<Ranked> rows;
    try {
        // The engine and the ranking get the same path, and the engine has to be first.
        runStockEngine(station_, books::stock::movements::stocked, this, own);
        rows = books::stock::worst(station_.connection(), own, columns_->value());
    } catch (...) {
        // Whatever went wrong, the file of the failed run is removed. The exception goes on, and
        // the button's handler reports it when it is an Error.
        QFile::remove(own);
        throw;
    }
    showTable(rows, this);
    chart_->chart()->setData(chartOf(caption, rows, true));
}

} // namespace zop::windows::stock
