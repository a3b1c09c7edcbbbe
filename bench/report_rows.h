/*
 * Makes stock-card movements by arithmetic on their position and lays them out as the "skla"
 * report. Movements computes a row whenever it is asked for one, while held() copies all of them
 * into memory; stockCards() takes either through report::Source. The same position and count give
 * the same row, so figures from both kinds of source describe the same data. The report is given
 * the address of its source, so the source must be kept alive while the report is used.
 */
#pragma once
// The rows of the report figures: stock-card movements, held in memory or made on demand from their
// position as a cursor pages them from the store (so that a million of them take no memory of
// their own).
#include "report/layout.h"
#include "report/report.h"

#include <algorithm>

namespace zop::bench {

// Movements of articles in groups of thirty: each article a receipt of 100 and nine issues.
class Movements final : public report::Source {
public:
    // The order of these columns is the order of the cases in value(); a column added or moved
    // here has to be added or moved there too.
    explicit Movements(std::int64_t n)
        : n_(n)
        , layout_(std::make_shared<store::Layout>(
              QStringLiteral("temp"), std::vector<store::Column>{{"tip_dok", Kind::Char, 4},
                                                                 {"sif_dok", Kind::Numeric, 10},
                                                                 {"sif_sm", Kind::Char, 4},
                                                                 {"sif_pp", Kind::Char, 10},
                                                                 {"sif_ar", Kind::Char, 13},
                                                                 {"naz_ar", Kind::Char, 30},
                                                                 {"cena", Kind::Numeric, 19, 2},
                                                                 {"pcena", Kind::Numeric, 19, 10},
                                                                 {"prejem", Kind::Numeric, 19, 3},
                                                                 {"izdaja", Kind::Numeric, 19, 3},
                                                                 {"datum_dok", Kind::Date, 8},
                                                                 {"stopnja_da", Kind::Numeric, 5, 2},
                                                                 {"sif_gr", Kind::Char, 4}})) {}
    std::int64_t size() const override { return n_; }
    store::LayoutPtr layout() const override { return layout_; }
    // Keeps the last row made, so repeated calls for one position cost nothing. The reference is
    // to that single row: a call for another position overwrites it, and a caller that needs both
    // must copy. Even const calls write here, so one object must not be shared between threads.
    const store::Row& at(std::int64_t i) const override {
        if (i == at_) return row_;
        at_ = i;
        std::vector<store::Value> values;
        for (int c = 0; c < layout_->size(); ++c)
            values.push_back(value(i, c));
        row_ = store::Row(layout_, i + 1, std::move(values));
        return row_;
    }
    // As a cursor over a file reads them: only the columns asked for, the others blank.
    const store::Row& readColumns(std::int64_t i, const std::vector<int>& columns) const override {
        std::vector<store::Value> values;
        // Every column gets a value, if only a blank of its own kind, so that column numbers still
        // match the layout.
        for (int c = 0; c < layout_->size(); ++c)
            values.push_back(std::find(columns.begin(), columns.end(), c) != columns.end() ? value(i, c)
                             : layout_->column(c).kind == Kind::Numeric ? store::Value(Decimal())
                             : layout_->column(c).kind == Kind::Date    ? store::Value(QDate())
                                                                        : store::Value(QString()));
        // Kept apart from row_: a partly blank row stored there would be returned by at() as a
        // full one.
        some_ = store::Row(layout_, i + 1, std::move(values));
        return some_;
    }

private:
    std::int64_t n_;
    store::LayoutPtr layout_;
    store::Value value(std::int64_t i, int column) const {
        // Ten movements make an article: positions 20 to 29 belong to article 2, with 20 its
        // receipt and 21 to 29 its issues.
        const std::int64_t article = i / 10;
        const bool in = i % 10 == 0;
        switch (column) {
        case 0:
            return QString::fromLatin1(in ? "PREV" : "DOBA");
        case 1:
            return Decimal(1000 + i);
        case 2:
            return QStringLiteral("01");
        case 3:
            return QStringLiteral("P%1").arg(i % 97);
        case 4:
            return QStringLiteral("%1").arg(article, 7, 10, QLatin1Char('0'));
        case 5:
            return QStringLiteral("Artikel %1").arg(article);
        case 6:
            return Decimal::fromScaled(10000 + article % 500, 2);
        case 7:
            return Decimal();
        case 8:
            return in ? Decimal(100) : Decimal();
        case 9:
            // Issues run from 2.500 to 2.506, so nine of them take less than 23 of the 100
            // received and the running stock stays above zero.
            return in ? Decimal() : Decimal::fromScaled(2500 + i % 7, 3);
        case 10:
            // Spreads the rows over the year in rising order: of 1,000,000 rows, number 500,000
            // falls 182 days in, on 1 July 2024. The product is worked out in 64 bits and only the
            // day count is narrowed.
            return QDate(2024, 1, 1).addDays(int(i * 365 / n_));
        case 11:
            return Decimal(22);
        default:
            // Group codes come round again after a hundred: articles 0 to 29 are G0, and so are
            // 3000 to 3029.
            return QStringLiteral("G%1").arg(article / 30 % 100);
        }
    }

    // No row has position -1, so the first call to at() makes its row, even for 0.
    mutable std::int64_t at_ = -1;
    mutable store::Row row_, some_;
};

// The same rows held in memory, as a caller has them once it has read them.
inline report::RowVector held(std::int64_t n) {
    const Movements made(n);
    std::vector<store::Row> rows;
    rows.reserve(size_t(n));
    // push_back copies each row, as at() reuses the one it returns.
    for (std::int64_t i = 0; i < n; ++i)
        rows.push_back(made.at(i));
    // The layout is held by shared pointer and so outlives made, which ends here.
    return report::RowVector(std::move(rows), made.layout());
}

inline report::Report stockCards(const report::Source& rows) {
    report::Input in;
    in.rows = &rows;
    // Static, so the lambda below needs no capture and can still use both layouts when it is
    // called after this function has returned.
    static const auto arti = std::make_shared<store::Layout>(
        QStringLiteral("arti"),
        std::vector<store::Column>{{"naz_ar", Kind::Char, 30}, {"em_ar", Kind::Char, 3}});
    static const auto poda = std::make_shared<store::Layout>(
        QStringLiteral("poda"), std::vector<store::Column>{{"naz_po", Kind::Char, 30},
                                                           {"nas_po", Kind::Char, 30},
                                                           {"posta_po", Kind::Char, 10},
                                                           {"kraj_po", Kind::Char, 20},
                                                           {"davcna_st", Kind::Char, 20},
                                                           {"maticna_sr", Kind::Char, 13},
                                                           {"tel_st", Kind::Char, 15},
                                                           {"zr_po", Kind::Char, 30}});
    // Every relation but "poda" is answered with an article row made from the key: "0000002" gives
    // "Artikel 0000002". A key that isn't text leaves the number off, and no lookup comes back
    // empty.
    in.related = [](const QString& relation, const store::Value& key) -> std::optional<store::Row> {
        if (relation == QLatin1String("poda"))
            return store::Row(poda, 1,
                              {QStringLiteral("Trgovina d.o.o."), QStringLiteral("Cesta 1"),
                               QStringLiteral("1000"), QStringLiteral("Ljubljana"),
                               QStringLiteral("SI12345678"), QString(), QString(), QString()});
        const QString* code = std::get_if<QString>(&key);
        return store::Row(
            arti, 1, {QStringLiteral("Artikel %1").arg(code ? *code : QString()), QStringLiteral("kos")});
    };
    return report::Report(report::loadLayout(QStringLiteral("skla"), report::Finder()), in);
}

} // namespace zop::bench
