#pragma once
// The label queue handed to the outside label program: the table `barcode` in the data folder, in
// the older DBF variant with its text in code page 852, made afresh by every export.
#include <cstdint>

namespace zop::books {
class Station;
}

namespace zop::books::stock {

// The queue's rows in the order queued; the number written.
std::uint32_t exportLabels(Station& station);

} // namespace zop::books::stock
