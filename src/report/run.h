#pragma once
// Inside a report: the layout bound to the rows and variables, the walk over the rows that yields
// blocks of lines, and where each page starts in that walk.
#include "report/eval.h"
#include "report/metrics.h"
#include "report/report.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zop::report {

struct Item {
    enum class Kind : unsigned char { Text, Rule, Barcode };
    Kind kind = Kind::Text;
    Align align = Align::Left;
    bool clip = false; // a cell's text is cut to its width; numbers never are, their column grows
    double x = 0, width = 0;
    Style style;
    QString text;      // Barcode: the code
    double height = 0; // Barcode
};

struct LineBox {
    double height = 0;
    std::vector<Item> items;
};

struct Block {
    std::vector<LineBox> lines;
    bool breakBefore = false;  // begins a page of its own
    bool keepWithNext = false; // a group header stays with its first row
    double height() const {
        double h = 0;
        for (const LineBox& l : lines)
            h += l.height;
        return h;
    }
};

enum class Step : unsigned char {
    Letterhead,
    Heading,
    Empty,
    RowStart,
    Footers,
    Headers,
    Detail,
    LastFooters,
    Summary,
    Done
};

// One value of a line repeated for every value (`each`): the sums of its rows, and the last of them,
// whose fields the line reads.
struct KeyedSums {
    Val key;
    std::int64_t last = 0;
    std::vector<Decimal> sums;
};

struct State {
    std::int64_t k = 0; // position among the rows that pass the filter
    Step step = Step::Letterhead;
    int level = 0;                             // the group being closed or opened
    int changed = 0;                           // the outermost group that changes at row k
    std::vector<Decimal> sums;                 // per level (0 the report) the aggregate slots
    std::vector<Decimal> running;              // per running column
    std::vector<Val> keys;                     // per group, the key of the group now open
    std::vector<std::vector<KeyedSums>> keyed; // per level and repeated line
    bool samePlace(const State& o) const { return k == o.k && step == o.step && level == o.level; }
};

struct PageStart {
    State state;
    int line = 0; // lines of the first block that the page before already holds
};

struct ColumnPlan {
    int width = 0;    // characters, as the layout asks
    int measured = 0; // the widest number seen
    int decimals = -1;
    Align align = Align::Left;
    bool numeric = false;
    bool decided = true; // false until the first value tells whether a related field is a number
    bool separators = false;
    bool wrap = false;
    bool zeros = true;
    bool quiet = false; // a text that can neither fail nor change a size: not worked out while measuring
    int slot = -1;      // its sum among the aggregates
    int running = -1;   // its place in State::running
    double x = 0;       // from the left margin, in the medium's units, once the pages are cut
    double w = 0;
};

class Run {
public:
    Run(std::unique_ptr<Definition> def, Input input, Medium medium);

    const Definition& def() const { return *def_; }
    Medium medium() const { return medium_; }
    int pageCount() const { return int(pages_.size()); }
    QSizeF pageSize(int page) const;
    // Calls `line` with each line of the page, where its top stands (from the page's top edge) and
    // its left (from the page's left edge), in the medium's units.
    using LineSink = std::function<void(double top, double left, const LineBox&)>;
    void render(int page, const LineSink& line) const;
    const Metrics& metrics() const { return *metrics_; }

    // What the expressions of a step read.
    class RowScope;

private:
    int slotCount() const { return int(sumArgs_.size()); }
    int eachCount() const { return int(eachKeys_.size()); }
    friend class RowScope;
    // bind.cpp
    void bind();
    void bindExpr(Expr& e, bool aggregates);
    void bindBand(Band& b, bool aggregates, int level = -1); // level: of the sums its lines read
    int slotOf(const Expr* arg, int column);
    void planColumns();
    void planReading();
    void select();
    // generate.cpp
    // Fills `out` with the next step's lines (perhaps none) and moves the state on.
    void next(State& s, bool draw, Block& out) const;
    void band(const Band& b, const RowScope& scope, bool draw, Block& out) const;
    void line(const Line& l, const RowScope& scope, bool draw, Block& out) const;
    void eachLine(const Line& l, const RowScope& scope, bool draw, Block& out) const;
    void detail(const RowScope& scope, bool draw, Block& out) const;
    void totals(const Line& l, const RowScope& scope, bool draw, Block& out) const;
    struct CellValue {
        int column;
        Val value;
    };
    void cellRow(const std::vector<CellValue>& cells, bool draw, Block& out, const Style& style = {},
                 bool span = false) const;
    QString fill(const Template& t, const RowScope& scope) const;
    Block heads(bool draw) const;
    Block pageTop(const State& at, bool draw) const;
    Block pageBottom(const State& at, bool draw) const;
    double contentWidth() const; // the width lines fill: the page's, or a label's
    QString cellText(const Val& v, const ColumnPlan& c) const;
    void accumulate(State& s, const RowScope& scope, bool draw) const;
    // `whole`: read apart from the row at hand, which stays as it is while this one is read.
    const store::Row* rowAt(std::int64_t k, bool whole = false) const;
    // paginate.cpp
    void paginate();
    bool placeColumns(); // true when a column's width changed
    double printableWidth() const;

    std::unique_ptr<Definition> def_;
    Input input_;
    Medium medium_;
    std::unique_ptr<Metrics> metrics_;
    store::LayoutPtr layout_;

    std::vector<store::Value> variables_;
    std::vector<QString> variableNames_;
    std::vector<const Expr*> sumArgs_;        // per aggregate slot; null counts rows
    std::vector<const Expr*> eachKeys_;       // per repeated line, the value it repeats for
    std::vector<int> eachLevel_;              // per repeated line, the level whose rows it sums
    mutable std::vector<Decimal> slotValues_; // the aggregates' values of the row at hand
    mutable std::vector<bool> slotGiven_;
    std::vector<int> slotColumn_; // per aggregate slot, the column it totals, or -1
    // A row adds to its innermost group's sums only, and a group's sums go into the level above
    // as it closes: totals are read in footers and the summary alone.
    bool rollUp_ = true;
    mutable std::vector<ColumnPlan> columns_; // numbers widen them while the pages are cut
    std::vector<int> headLines_;              // lines of each column head
    std::vector<std::int64_t> order_;
    std::vector<int> cutColumns_; // the fields that cutting reads: all but those of quiet columns
    mutable bool cutting_ = false;
    bool identity_ = true;
    std::int64_t rows_ = 0;

    std::vector<PageStart> pages_;
    double rollHeight_ = 0;

    struct Cached {
        bool valid = false;
        Val key;
        std::optional<store::Row> row;
    };
    mutable std::vector<Cached> related_;
    mutable std::optional<double> headsHeight_;
    mutable std::vector<Val> rowValues_;      // the columns' values of the row at hand
    mutable std::vector<CellValue> rowCells_; // the cells of the row at hand
    mutable int page_ = 0;

    struct Remembered {
        std::uint64_t scope = 0;
        Val value;
    };
    mutable std::vector<Remembered> remembered_; // per named value that reads only its row
    mutable std::uint64_t scopes_ = 0;
};

} // namespace zop::report
