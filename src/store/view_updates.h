#pragma once
// What a copy view may write back, kept beside the views in zop.dbc: the one table it updates, the
// view's column that holds that table's rowid (the line's identity), and the columns it may change.
// A workspace reads these to send a changed view row to its table.
#include <QString>
#include <QStringList>
#include <optional>

namespace zop::store {

class Connection;

inline constexpr const char* viewUpdateTable = "zop_pogledi_posodobitve";

struct ViewUpdates {
    QString table;         // the updated table, in the main database
    QString identity;      // the view's column that carries the table's rowid
    QStringList updatable; // the columns of the view written back, each the table's column of that name
};

void putViewUpdates(Connection& c, const QString& view, const ViewUpdates& u);
std::optional<ViewUpdates> viewUpdates(Connection& c, const QString& view); // none for a read-only view

} // namespace zop::store
