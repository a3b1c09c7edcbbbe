/*
 * Appends space-separated text lines to a log and reads such logs back into one map. The writing
 * methods each build a line that starts with a letter and pass it to one function, which syncs it
 * to disk before it reports success. The reader picks fields by position, so a change to a written
 * line needs the same change there. An intent and its outcome meet again through station and seq.
 */
#include "soak/acks.h"

#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace zop::soak {

namespace {

std::string now() {
    using namespace std::chrono;
    return std::to_string(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
}

} // namespace

QString tagOf(int station, std::int64_t seq) {
    return QStringLiteral("%1-%2").arg(station).arg(seq);
}

// O_APPEND keeps what an earlier run wrote. If the open fails, fd_ is -1 and line() returns false,
// so a save that logs its intent first is not attempted.
AckLog::AckLog(const QString& path)
    : fd_(::open(path.toLocal8Bit().constData(), O_WRONLY | O_APPEND | O_CREAT, 0644)) {}

AckLog::~AckLog() {
    if (fd_ >= 0) ::close(fd_);
}

// A write cut short by a full disk is taken back, so that the next line starts on its own.
bool AckLog::line(const std::string& text) {
    if (fd_ < 0) return false;
    // The length to cut back to, used after a short write and also when the write was whole but
    // fsync failed.
    const off_t before = ::lseek(fd_, 0, SEEK_END);
    if (::write(fd_, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd_) == 0) return true;
    if (before >= 0 && ::ftruncate(fd_, before) == 0) ::fsync(fd_);
    return false;
}

bool AckLog::intent(std::int64_t seq, const Expected& e) {
    return line("I " + std::to_string(seq) + ' ' + now() + ' ' + e.kind.toStdString() + ' ' +
                std::to_string(e.number) + ' ' + std::to_string(e.lines) + ' ' + e.quantity.toString(3) +
                ' ' + e.amount.toString(2) + '\n');
}

bool AckLog::saved(std::int64_t seq, std::int64_t given) {
    return line("A " + std::to_string(seq) + ' ' + now() + ' ' + std::to_string(given) + '\n');
}

bool AckLog::failed(std::int64_t seq) {
    return line("F " + std::to_string(seq) + '\n');
}

bool AckLog::closed(std::int64_t seq, std::int64_t close) {
    return line("Z " + std::to_string(seq) + ' ' + std::to_string(close) + '\n');
}

bool AckLog::handedOver(std::int64_t seq, std::int64_t lines, const Decimal& total) {
    return line("H " + std::to_string(seq) + ' ' + std::to_string(lines) + ' ' + total.toString(2) + '\n');
}

std::int64_t Logs::lastSeq(int station) const {
    // With keys {1,3}, {1,8} and {2,1}, station 1 lands on {2,1}, steps back to {1,8} and gives 8.
    // A station without intents gives 0.
    auto at = intents.lower_bound({station + 1, 0});
    if (at == intents.begin() || std::prev(at)->first.first != station) return 0;
    return std::prev(at)->first.second;
}

Logs readLogs(const QStringList& paths) {
    Logs out;
    // The station is the file's place in the list, not taken from its name, so the paths must
    // stand in station order for tags to find their intents.
    for (int k = 0; k < paths.size(); ++k) {
        QFile f(paths[k]);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QList<QByteArray> lines = f.readAll().split('\n');
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) { // the part after the last newline is cut
            const QList<QByteArray> w = lines[i].split(' ');
            const std::int64_t seq = w.value(1).toLongLong();
            switch (w.value(0).isEmpty() ? ' ' : w[0][0]) {
            case 'I': {
                // The outcome stays Unknown unless an A or F line with the same seq follows, as
                // when a kill falls between the two.
                Intent& in = out.intents[{k, seq}];
                in.station = k;
                in.seq = seq;
                in.intentAt = w.value(2).toLongLong();
                in.expected = {QString::fromLatin1(w.value(3)), w.value(4).toLongLong(),
                               w.value(5).toLongLong(), Decimal::mustParse(w.value(6).toStdString()),
                               Decimal::mustParse(w.value(7).toStdString())};
                break;
            }
            case 'A': {
                Intent& in = out.intents[{k, seq}];
                in.outcome = Outcome::Saved;
                in.savedAt = w.value(2).toLongLong();
                in.given = w.value(3).toLongLong();
                break;
            }
            case 'F':
                out.intents[{k, seq}].outcome = Outcome::Failed;
                break;
            case 'Z':
                out.closes.push_back(w.value(2).toLongLong());
                break;
            case 'H':
                out.handedLines += w.value(2).toLongLong();
                out.handedTotal += Decimal::mustParse(w.value(3).toStdString());
                break;
            }
        }
    }
    return out;
}

} // namespace zop::soak
