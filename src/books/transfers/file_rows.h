#pragma once
// Rows that leave by file, appended to free tables within the database write that marks their
// document. Before the first row goes in, the document and the files' lengths are noted in a
// journal beside the files; a write that fails is cut back at once, and one whose run was killed
// before it ended is settled by the next run that opens these files: its rows stay when the
// document is marked (the write was committed), else the files are cut back to those lengths.
#include "core/table_def.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace zop::store {
class Connection;
class DbfTable;
} // namespace zop::store

namespace zop::books::transfers {

// A free file of the given layout, made empty when missing; false when it cannot be there.
bool fileReady(const QString& path, const TableDef& def);

// The document whose flag prenos_jt tells whether its rows' write was committed: a row of racu or
// of dobaproi by its number.
struct Marked {
    const TableDef* table = nullptr;
    std::int64_t number = 0;
};

// Whether a run writing these files (the first of them named) stopped before it ended; a hand-over
// of the same documents by another route settles it first by opening them with FileRows, so that
// it never takes a document as marked by a write that was never committed.
bool leftBehind(const QString& firstFile);

class FileRows {
public:
    // Takes the files for exclusive use, waiting while another has them, so that the lengths noted
    // stay true; then settles what an earlier run left behind.
    FileRows(store::Connection& c, std::vector<store::DbfTable*> files);
    ~FileRows(); // a journal not yet closed by kept() is settled
    FileRows(const FileRows&) = delete;
    FileRows& operator=(const FileRows&) = delete;

    // Inside the write, once the document is marked and before the first append.
    void begin(const Marked& doc);
    // After the commit.
    void kept();

private:
    store::Connection& c_;
    std::vector<store::DbfTable*> files_;
    QString journal_;
};

} // namespace zop::books::transfers
