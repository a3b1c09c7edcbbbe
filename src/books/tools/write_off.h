#pragma once
// "Odpisovanje": chosen delivery notes written off line by line, all in one transaction.
#include <cstdint>
#include <vector>

namespace zop::store {
class Connection;
}

namespace zop::books::tools {

// The notes not written off yet, in number order.
std::vector<std::int64_t> notesToWriteOff(store::Connection& c);

struct WriteOff {
    bool done = false;
    std::int64_t refused = 0; // the note whose line could not be written off; nothing was written
};

// Takes exclusive use of the notes, their lines, the receipt lines and `teme` (an Error names the
// one in use), then writes off every line of the chosen notes in note order.
WriteOff writeOff(store::Connection& c, std::vector<std::int64_t> notes);

} // namespace zop::books::tools
