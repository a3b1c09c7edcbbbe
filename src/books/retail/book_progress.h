#pragma once
// How far a book has come while it is built: the stage it is at, and the position within the
// table that stage reads. Either may be left unset.
#include <cstdint>
#include <functional>

namespace zop::books::retail {

struct BookProgress {
    std::function<void(int stage)> stage;                            // from 1
    std::function<void(std::int64_t done, std::int64_t total)> read; // rows of the table being read

    void at(int s) const {
        if (stage) stage(s);
    }
    // Called for every row read and once more after the last: passed on every so many rows, and
    // at the end (of an empty table too).
    void position(std::int64_t done, std::int64_t total) const {
        if (read && (done % 1024 == 0 || done >= total)) read(done, total);
    }
};

} // namespace zop::books::retail
