#pragma once
// How a code typed into a lookup control is checked against its code list: partners, articles and
// ledger accounts. The control leaves the box; this decides, asks through the Prompter, calls the
// owning window's hook and says what the control must do next.
#include "core/decimal.h"
#include "core/prompt.h"
#include "core/table_def.h"

#include <QString>
#include <functional>

namespace zop::store {
class Cursor;
class Row;
} // namespace zop::store

namespace zop::books {

enum class CodeList { Partners, Articles, Accounts };

struct CodeListInfo {
    const TableDef* table;
    QString code;   // the code column, also the order the check searches
    int compared;   // characters of the box compared with the codes
    QString picker; // the picker window of the same name
};
const CodeListInfo& codeList(CodeList list);

// The EAN-13 check digit of a typed code's first twelve characters, one that is not a digit counting
// as 0 (a code box takes codes of any kind).
int codeCheckDigit(const QString& code);
// For a code of exactly 13 characters (blanks around it not counted) whose last one is not its check
// digit: the digit it should be.
std::optional<int> wrongCheckDigit(const QString& code);
// A scale label: the weighed article's code, then five digits for the price of what was weighed; the
// quantity is those digits / (retail price x 10). 0 when the article has no price.
Decimal scaleQuantity(const QString& label, const Decimal& retailPrice);
// " Zaloga manjša od minimalne !" after code and name at their full width, when stock + 1 < minimum.
QString belowMinimum(const store::Row& article);

// What the owning window's hook is told; the table stands on the row found (none for NotFound).
struct Hit {
    enum How { Found, Weighed, NotFound };
    How how;
    store::Cursor& table;
    QString code; // as the bound value holds it: a scale label whole
};
using Valid = std::function<bool(const Hit&)>;

struct CheckResult {
    bool accepted = true;    // false keeps the focus in the box
    bool pickerNext = false; // the button "..." is the next tab stop
    QString cutTo;           // not empty: the box and its value become this (the weighed article's code)
    QString warning;         // not empty: beep and show this as the box's status text
    bool refresh = true;     // the owning window shows its rows anew
};

// `table` is ordered by the list's code; `dodaj` makes a code that is not in the list a candidate
// for a new row, so the hook is called for it too.
CheckResult checkCode(CodeList list, store::Cursor& table, const QString& code, bool dodaj,
                      Prompter& prompter, const Valid& valid);

} // namespace zop::books
