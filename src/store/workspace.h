#pragma once
// A window's held changes, in memory: rows added, changed or deleted over the stored ones. Its
// tables are read through cursors that see the held rows; nothing is written until Save, which is
// one short real transaction. No statement and no database lock outlives a call.
#include "store/cursor.h"
#include "store/workspace_table.h"

#include <QDate>
#include <functional>
#include <memory>
#include <vector>

namespace zop::store {

class Connection;

// What Save guards and recomputes, and the order it writes the tables in.
struct SavePlan {
    // A table's rows held here must still have the values read of these columns (a document's
    // lock flags), or Save writes nothing.
    struct Guard {
        QString table;
        QStringList columns;
    };
    // Columns computed from what is stored after the differences are applied (an average price
    // from a stock value and quantity). `apply` sets them on the row as stored at that moment.
    struct Recompute {
        QString table;
        QStringList columns;
        std::function<void(Row&)> apply;
    };

    QStringList order; // tables written first, in this order; the others after, as opened
    std::vector<Guard> guards;
    std::vector<Recompute> recomputes;
};

struct SaveResult {
    // Duplicate: a row's key is stored already; Stopped: the work done inside Save refused it;
    // Refused: the workspace's own refusal, in `reason`.
    enum Status { Saved, Conflict, Duplicate, Stopped, Refused };
    Status status = Saved;
    QString table, column; // column empty: the row is gone
    std::int64_t recno = 0;
    Row row;        // the row as this workspace held it, so that a window can name it as a clerk knows it
    QString reason; // a refusal's own words

    explicit operator bool() const { return status == Saved; }
    QString message() const;
};

class Workspace {
public:
    explicit Workspace(Connection& c, const QDate& today = QDate::currentDate());
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // A cursor over a table whose changes are held until Save or Undo.
    Cursor& open(const TableDef& def);
    // A cursor over a table whose every write is a short transaction of its own.
    Cursor& openAtOnce(const TableDef& def);
    // The same over a table the caller opened: a free table (the label queue, the settings record).
    Cursor& openAtOnce(std::unique_ptr<Table> own);
    // Another cursor over a table as this workspace has it open, held or written at once; held
    // when it is not open yet (a lookup beside the window's own cursor on its code list).
    Cursor& cursorOver(const TableDef& def);
    // A cursor over a copy view; its changes are held and go to the view's lines.
    Cursor& openView(const ViewDef& view);

    Connection& connection() const { return c_; }
    const QDate& today() const { return today_; }
    bool holdsChanges() const;

    // The "transaction" around a line window: rolled back, it discards every change held since it
    // began (unless released first). Savepoints nest and end in the reverse order.
    class Savepoint {
    public:
        ~Savepoint();
        Savepoint(const Savepoint&) = delete;
        Savepoint& operator=(const Savepoint&) = delete;
        void release(); // keeps the changes held
        void rollback();

    private:
        friend class Workspace;
        Savepoint(Workspace& ws, size_t depth);
        Workspace& ws_;
        size_t depth_;
        bool open_ = true;
    };
    [[nodiscard]] Savepoint savepoint();

    // Writes every held change in one transaction. On a conflict nothing is written, the result
    // names table, row and column, and every held change stays. After a Save the held rows are
    // read again from the store.
    SaveResult save(const SavePlan& plan = {});
    // Save with changes made for this save alone (a group's discount pushed into its articles): they
    // go in the one transaction with the others, and are taken back when the save is refused.
    SaveResult saveWith(const std::function<void()>& alongside, const SavePlan& plan = {});
    // The same with work that reads the store first inside Save's transaction, as the writes will
    // find it (a work order's costing); answering false stops Save with nothing written.
    SaveResult saveWithin(const std::function<bool()>& inside, const SavePlan& plan = {});
    // Discards every held change.
    void undo();
    // Asked first in every Save's transaction: why nothing may be written now, or empty.
    void refuseSaveWhen(std::function<QString()> reason) { refusal_ = std::move(reason); }

private:
    friend class Cursor;
    WorkspaceTable& table(const QString& key, const std::function<std::unique_ptr<WorkspaceTable>()>& make);
    Cursor& cursorOn(WorkspaceTable& t);
    std::int64_t nextAddedId() { return addedBase + ++added_; }
    void endSavepoint(size_t depth, bool keep);
    void restore(std::vector<HeldRows> mark);
    void refreshCursors(const std::map<std::int64_t, std::int64_t>& renumbered);
    void requireNoSavepoint(const char* what) const;
    SaveResult write(const SavePlan& plan, std::map<std::int64_t, std::int64_t>& renumbered);
    void settle(const std::map<std::int64_t, std::int64_t>& renumbered);
    SaveResult refused() const; // what refuseSaveWhen says, asked inside the transaction

    Connection& c_;
    QDate today_;
    std::int64_t added_ = 0;
    std::vector<std::unique_ptr<WorkspaceTable>> tables_; // in the order opened
    std::vector<std::unique_ptr<Cursor>> cursors_;
    std::vector<std::vector<HeldRows>> marks_; // per savepoint: every table's held rows when it began
    std::function<QString()> refusal_;
};

} // namespace zop::store
