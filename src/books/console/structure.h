#pragma once
// "Spremeni strukturo": a table's columns added, removed, renamed and resized, all at once or not
// at all, and never a value lost without the person's word.
#include "core/prompt.h"
#include "core/table_def.h"

#include <QString>
#include <vector>

namespace zop::store {
class Layout;
}

namespace zop::books::console {

class TableFile;

// One column of the new structure.
struct NewColumn {
    QString from; // the column whose values it keeps; empty: a new column, at its empty value
    QString name;
    Kind kind = Kind::Char;
    int width = 10;
    int decimals = 0;
    bool foreign = false; // of a type this program does not write: kept as it is, or removed

    bool operator==(const NewColumn&) const = default;
};

// What a new structure would lose.
struct Loss {
    enum What { Cut, Rounded, Removed };
    What what;
    QString column;
    qint64 rows = 0;
    QString question() const; // the question put before it is lost
};

// The table's columns as they stand, for the editor to start from.
std::vector<NewColumn> columnsOf(const store::Layout& layout);
// Names, kinds and widths as a table can hold them (a free table's names have at most ten
// characters); an Error naming the column when not.
void check(const std::vector<NewColumn>& columns, const store::Layout& now, bool free);
// What the change would lose; an Error when a number would no longer fit at all.
std::vector<Loss> losses(TableFile& file, const std::vector<NewColumn>& columns);
// Makes the change, cutting the texts that would not fit: all of it, or, on an Error, nothing.
void restructure(TableFile& file, const std::vector<NewColumn>& columns);

// The whole step: checks, asks before each loss ("Ne" keeps everything as it was), changes.
// True when the table was changed.
bool changeStructure(TableFile& file, const std::vector<NewColumn>& columns, Prompter& prompter);

} // namespace zop::books::console
