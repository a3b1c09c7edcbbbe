#pragma once
// The stock engine: every stock-moving document of the open year turned into the movement table
// `TEMP.DBF`, one row per movement, each issue costed by the moving average, article by article in
// date order. It reads the documents and, of the articles, only group and whether they are stocked;
// it changes neither. Every run gathers the whole year again.
#include <QString>
#include <cstdint>
#include <functional>
#include <span>

namespace zop::store {
class Connection;
}

namespace zop::books::stock {

// What a run leaves, by its parameter (0 when the caller gives none).
namespace movements {
constexpr int stocked = 0;      // stocked articles only
constexpr int all = 1;          // every row
constexpr int services = 2;     // articles not stocked, and codes missing from the article list
constexpr int listPrices = 3;   // stocked only; delivery and retail rows carry list prices in `pcena`
constexpr int withoutLoans = 4; // stocked only; loans not gathered
} // namespace movements

struct EngineFiles {
    QString temp; // TEMP.DBF, made anew
    QString log;  // log.txt, only appended to
    // Where the run's own table stays as well, for its report: in place before the new TEMP.DBF
    // does, so another station's run that replaces TEMP.DBF meanwhile does not change it. Beside
    // TEMP.DBF, on the same disk. Empty: none.
    QString keep;
};

struct EngineCalls {
    // Asked once, at a run's first issue of a stocked article from zero stock: whether such issues
    // go into the log. The costs are the same either way.
    std::function<bool()> showErrors;
    // The log could be neither opened nor created: said without waiting; the next line tries again.
    std::function<void(const QString&)> notice;
    std::function<void(int step)> progress; // 1 to 12
};

struct EngineResult {
    std::uint32_t rows = 0; // left in TEMP
    bool logged = false;    // lines were written to the log in this run
};

// The new table replaces the old one only when it is complete: a run that fails leaves the last one.
EngineResult buildMovements(store::Connection& c, const EngineFiles& files, int param,
                            const EngineCalls& calls = {});

// One row of a run as the costing pass left it.
struct Costed {
    char kind[4];                // tip_dok
    std::int64_t prejem, izdaja; // thousandths
    std::int64_t cena;           // hundredths: the cost on an issue, else the entry value
};
using CostedArticle = std::function<void(const QString& code, std::span<const Costed> rows)>;

// A run without its file, for a tool that must decide from the documents as they stand inside its
// own transaction rather than from a TEMP.DBF that another station's run may have replaced. It
// reads what `c` would read now: begun inside a writer's transaction before its first write, every
// source sees what that transaction sees. Each article whose rows stay by `param` is given once,
// in code order, with its rows in the order of the pass. Issues from zero stock are not asked about.
void costMovements(store::Connection& c, int param, const CostedArticle& article);

} // namespace zop::books::stock
