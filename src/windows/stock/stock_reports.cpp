#include "windows/stock/stock_reports.h"

#include "books/schema/tables.h"
#include "books/station.h"
#include "books/stock/movement_report.h"
#include "books/stock/movements.h"
#include "core/error.h"
#include "store/installation.h"
#include "ui/print_run.h"
#include "windows/stock/stock_jobs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace zop::windows::stock {

using Kind = books::ArBounds::Kind;
namespace param = books::stock::movements;

constexpr int liveStock = -1; // no engine run: the article list's live stock

struct StockMember {
    const char* name;
    int param;
    QStringList layouts; // one per order option
    std::vector<Kind> bounds;
    QStringList kinds; // tip_dok of the movements printed; none: all
    QStringList order; // of the movements
    bool chosenForm;   // detail or totals; else detail only
    bool upToDate;     // only the upper date
};

namespace {

const QStringList byArticle{QStringLiteral("sif_ar"), QStringLiteral("datum_dok")};
const QStringList sales{QStringLiteral("MALO"), QStringLiteral("DOBA")};
const QStringList turnoverOrder{QStringLiteral("tip_dok"), QStringLiteral("datum_dok"),
                                QStringLiteral("sif_dok")};
const std::vector<Kind> cards{Kind::Article, Kind::CostCentre, Kind::User,
                              Kind::Number,  Kind::Date,       Kind::Group};
const std::vector<Kind> stockValue{Kind::Article, Kind::Date, Kind::Group};
const std::vector<Kind> turnover{Kind::Article, Kind::CostCentre, Kind::Date, Kind::Group};

QStringList one(const char* layout) {
    return {QString::fromLatin1(layout)};
}

const std::vector<StockMember>& members() {
    static const std::vector<StockMember> all = {
        {"sklasta",
         liveStock,
         {QStringLiteral("sklasta"), QStringLiteral("sklasta_gr"), QStringLiteral("sklasta_ar")},
         {Kind::Article, Kind::Group},
         {},
         {},
         false,
         false},
        {"skla", param::stocked, one("skla"), cards, {}, byArticle, true, false},
        {"sklama", param::listPrices, one("sklama"), cards, {}, byArticle, true, false},
        {"sklastna", param::stocked, one("sklastna"), stockValue, {}, byArticle, false, true},
        {"sklastma", param::listPrices, one("sklastma"), stockValue, {}, byArticle, false, true},
        {"sklastmare", param::withoutLoans, one("sklastma"), stockValue, {}, byArticle, false, true},
        {"temeiz",
         param::stocked,
         one("sklateme"),
         {Kind::Number},
         {QStringLiteral("DOBA")},
         {QStringLiteral("sif_dok")},
         true,
         false},
        {"sklastrvcobra", param::all, one("sklastrvcobra"), turnover, sales, turnoverOrder, true, false},
        {"sklastrvcobrabl", param::stocked, one("sklastrvcobrabl"), turnover, sales, turnoverOrder, true,
         false},
        {"sklastrvcobrast", param::services, one("sklastrvcobrast"), turnover, sales, turnoverOrder, true,
         false},
        {"sklastrvc",
         param::stocked,
         one("sklastrvc"),
         {Kind::Partner, Kind::Article, Kind::CostCentre, Kind::Date, Kind::Group},
         {QStringLiteral("DOBA")},
         {QStringLiteral("sif_dok")},
         true,
         false},
        {"sklastrvcmalo",
         param::stocked,
         one("sklastrvcmalo"),
         turnover,
         {QStringLiteral("MALO")},
         {QStringLiteral("datum_dok"), QStringLiteral("sif_dok")},
         true,
         false},
    };
    return all;
}

const StockMember& member(const QString& name) {
    for (const StockMember& m : members())
        if (name == QLatin1String(m.name)) return m;
    throw Error(ErrorCode::General, QStringLiteral("Ni izpisa zaloge %1").arg(name),
                QStringLiteral("open ") + name);
}

} // namespace

std::vector<ui::FilterReport::Print> StockReport::livePrints(const StockMember& m) {
    // Names in the Slovenian alphabet, by a key the source gives beside the article's columns.
    const QStringList orders[] = {
        {QStringLiteral("po_nazivu"), QStringLiteral("sif_ar")},
        {QStringLiteral("sif_gr"), QStringLiteral("po_nazivu"), QStringLiteral("sif_ar")},
        {QStringLiteral("sif_ar")}};
    std::vector<Print> out;
    for (int i = 0; i < m.layouts.size(); ++i)
        out.push_back({m.layouts[i], QStringLiteral("sklasta"), orders[i]});
    return out;
}

namespace {

// A file beside TEMP.DBF that no other run names.
QString ownTable(const books::Station& s) {
    return QFileInfo(s.installation().freeTable(zop::tables::temp, s.dataFolder()))
        .dir()
        .filePath(
            QStringLiteral("movements-%1.dbf").arg(QUuid::createUuid().toString(QUuid::Id128).left(12)));
}

} // namespace

QStringList stockReportNames() {
    QStringList out;
    for (const StockMember& m : members())
        out << QString::fromLatin1(m.name);
    return out;
}

StockReport::StockReport(books::Station& station, const QString& name)
    : FilterReport(station)
    , member_(member(name)) {
    setObjectName(name);
    if (member_.param == liveStock) {
        prints(livePrints(member_));
        orderCaptions({QStringLiteral("Urejeno po nazivu"), QStringLiteral("po glavni grupi"),
                       QStringLiteral("po šifri")});
    } else {
        prints({{member_.layouts.front(), {}}});
    }
    for (int k = Kind::Partner; k <= Kind::Group; ++k)
        if (std::find(member_.bounds.begin(), member_.bounds.end(), k) == member_.bounds.end())
            switchOff(Kind(k));
    // Every movement up to the date counts, those without a date too.
    if (member_.upToDate) controls_[size_t(Kind::Date)].first->setEnabled(false);
    if (!member_.chosenForm) switchOffForm();
}

// The stock cards offer the user bound, but a movement carries no user: the bound narrows nothing,
// and the heading does not claim it.
books::Filter StockReport::rowFilter() const {
    return izfilter().without(QStringLiteral("sif_up"));
}

books::PrintRows StockReport::rowsOf(const Print& print, const books::Filter& filter) {
    if (member_.param == liveStock) return FilterReport::rowsOf(print, filter);
    const QString own = ownTable(station());
    try {
        runStockEngine(station(), member_.param, this, own);
        // The rows now hold the file, and remove it when they go.
        return books::stock::readMovements(station().connection(), own, filter,
                                           {member_.kinds, member_.order});
    } catch (...) {
        QFile::remove(own);
        throw;
    }
}

report::Report StockReport::reportOf(report::Medium medium) {
    const int i = std::clamp(order(), 1, int(member_.layouts.size())) - 1;
    const Print print =
        member_.param == liveStock ? livePrints(member_)[size_t(i)] : Print{member_.layouts[i], {}};
    const books::Filter filter = rowFilter();
    report::Input in;
    in.totalsOnly = totalsOnly();
    in.bounds = filter.describe();
    return ui::PrintRun::reportOf(station(), print.layout, rowsOf(print, filter), in, {}, medium);
}

} // namespace zop::windows::stock
