#pragma once
// A layout run without its window: over the first rows of the source its `source` names, a named
// source of row_sources.h or a table or view of the open installation (made-up rows of its
// columns where that has none), with the variables it
// declares, and each related row looked up in its table by that table's key. The designers' live
// preview and the test of every shipped layout run layouts so.
#include "report/report.h"

#include <QDate>
#include <QString>
#include <map>
#include <memory>
#include <optional>

namespace zop::store {
class Connection;
class Installation;
class Table;
} // namespace zop::store

namespace zop::books::printing {

class SampleRun {
public:
    SampleRun(const store::Installation& installation, QString dataFolder, store::Connection& connection,
              QDate today);
    ~SampleRun();

    // What `layout` runs over; `fallback` names the table when the layout names none (the label
    // designer's queue), and with neither there are no rows. A table, view or relation that is
    // nowhere is the layout's fault at its line. The input reads from this object: keep it alive
    // as long as the report.
    report::Input input(const report::Definition& layout, const QString& fallback = {});

    static constexpr int rowLimit = 100; // enough for a few pages, quick to read

private:
    struct Opened;
    Opened& open(const QString& table, const report::Where& at);
    std::optional<store::Row> related(const QString& table, const store::Value& key);

    const store::Installation& installation_;
    QString dataFolder_;
    store::Connection& connection_;
    QDate today_;
    std::map<QString, std::unique_ptr<Opened>> opened_;
    std::unique_ptr<report::RowVector> none_;
};

} // namespace zop::books::printing
