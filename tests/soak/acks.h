#pragma once
// A station's log of what it set out to save and what it saw saved. An intent is written and
// synced before a save, its acknowledgement only after the commit returned, so that after a kill
// the store must hold either the last acknowledged state of a document or a later intent, whole.
#include "core/decimal.h"

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

namespace zop::soak {

// What a save is expected to leave: a document's lines counted and summed, or one amount.
struct Expected {
    QString kind;            // PREV, DOBA, DEL (a header deleted), MALO, POLOG
    std::int64_t number = 0; // the document's number; 0 where the save gives it
    std::int64_t lines = 0;
    Decimal quantity, amount;
};

enum class Outcome { Unknown, Saved, Failed };

struct Intent {
    int station = 0;
    std::int64_t seq = 0;
    Expected expected;
    Outcome outcome = Outcome::Unknown;
    std::int64_t given = 0; // the number a receipt of the till took
    // When the intent was logged and the save acknowledged, in microseconds of the system clock
    // that all stations share: a save begun after another was acknowledged must come after it.
    std::int64_t intentAt = 0, savedAt = 0;
};

// The tag a save writes into its rows, by which the check finds whose state the store holds.
QString tagOf(int station, std::int64_t seq);

class AckLog {
public:
    explicit AckLog(const QString& path);
    ~AckLog();
    // False when the line could not be written whole; then nothing of it stays.
    bool intent(std::int64_t seq, const Expected& e);
    bool saved(std::int64_t seq, std::int64_t given = 0);
    bool failed(std::int64_t seq);
    bool closed(std::int64_t seq, std::int64_t close);                           // a day close's number
    bool handedOver(std::int64_t seq, std::int64_t lines, const Decimal& total); // a hand-over

private:
    bool line(const std::string& text);
    int fd_ = -1;
};

// Everything the stations wrote, read back; a line cut by a kill is left out.
struct Logs {
    std::map<std::pair<int, std::int64_t>, Intent> intents; // by station and seq, in seq order
    std::vector<std::int64_t> closes;
    std::int64_t handedLines = 0;
    Decimal handedTotal;
    std::int64_t lastSeq(int station) const;
};
Logs readLogs(const QStringList& paths);

} // namespace zop::soak
