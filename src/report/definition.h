#pragma once
// A layout as read from its file: page, bands, groups and columns, with every expression parsed.
#include "report/expr.h"

#include <QPageSize>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace zop::report {

enum class Align : unsigned char { Left, Center, Right };

struct Style {
    double size = 0; // points; 0 is the layout's own size
    bool bold = false;
    bool italic = false;
};

// Text with {expression} parts; "{{" and "}}" stand for the braces themselves.
struct Template {
    struct Part {
        QString text;
        ExprPtr expr; // null for a literal part
    };
    std::vector<Part> parts;
    bool empty() const { return parts.empty(); }
};

struct Cell {
    int column = 0;
    ExprPtr value; // shown as the column shows its values
};

struct Line {
    enum class Kind : unsigned char { Text, Cells, Totals, Rule, Skip, Barcode };
    Kind kind = Kind::Text;
    Where where;
    Template left, center, right; // Text; Totals: the label in `left`
    Style style;
    bool wrap = true; // a text longer than the line goes on in the next
    int indent = 0;   // characters from the left margin
    int skip = 1;     // Skip: empty lines
    ExprPtr when;     // printed only when true
    ExprPtr each;     // repeated for every value among the rows, its sums over that value's rows
    int breakdown = -1;
    std::vector<Cell> cells;
    ExprPtr code;      // Barcode
    double width = 0;  // Barcode, mm; 0 as wide as it needs
    double height = 0; // Barcode, mm
    Align align = Align::Left;
};

struct Band {
    std::vector<Line> lines;
    ExprPtr when;
    bool given = false;     // written in the layout, so no default stands in
    bool everyPage = false; // letterhead
    bool newPage = false;   // detail: each row on a page of its own; group header: each group
};

struct Column {
    QString name, title;
    Where where;
    ExprPtr value;
    int width = 0; // characters; 0: from the value
    int decimals = -1;
    std::optional<Align> align;
    bool total = false;
    int running = -1; // -1 not a running sum; 0 over the report; n: anew with each group of level n
    bool wrap = false;
    bool zeros = true;              // false: a zero leaves the cell empty
    std::optional<bool> separators; // group separators; by default for numbers with decimals
    ExprPtr when;                   // the cell is printed only when true
};

struct Group {
    QString name;
    Where where;
    ExprPtr by;
    Band header, footer;
};

struct Relation {
    QString name;
    Where where;
    ExprPtr key;   // null: the relation has one row (the settings)
    QString table; // the table its row comes from when no window gives it; by default its name
};

// What the layout says it runs over: the table or view of its rows and the caller's variables,
// each with a value of its kind. The designers and the tests run a layout on it without its window.
struct RowOrigin {
    QString table; // empty: not said
    std::map<QString, Val> variables;
    Where where;
};

struct OrderKey {
    ExprPtr key;
    bool descending = false;
};

struct PageSetup {
    enum class Kind : unsigned char { Sheet, Roll, Envelope };
    Kind kind = Kind::Sheet;
    double width = 210, height = 297; // mm, as the page stands; a roll's height grows with its content
    double top = 10, right = 10, bottom = 10, left = 15;
    int textWidth = 0; // plain text: characters on a line; 0 as wide as the columns or 80
    int textLines = 0; // plain text: lines on a page; 0 one page without breaks
};

struct LabelSheet {
    int across = 3, down = 8;
    double width = 70, height = 37, left = 0, top = 0, gapX = 0, gapY = 0, padding = 2;
};

struct Definition {
    QString path;
    QStringList includes; // the files of the pieces merged under it, as found
    QString title;
    QString family = QStringLiteral("DejaVu Sans");
    double size = 9;
    PageSetup page;
    std::optional<LabelSheet> labels;
    RowOrigin origin; // the key `source`
    std::vector<Relation> related;
    std::vector<std::pair<QString, ExprPtr>> values; // named expressions, used by their names
    ExprPtr filter;
    std::vector<OrderKey> order;
    std::vector<Group> groups;
    std::vector<Column> columns;
    Where columnsAt;
    Band letterhead, heading, pageHeader, detail, summary, pageFooter, empty;
    bool heads = true;  // column heads under the page header of every page
    bool bounds = true; // the filter's bounds under the title
};

} // namespace zop::report
