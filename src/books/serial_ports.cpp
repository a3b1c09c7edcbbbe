/*
 * Keeps a list of window names and ports in which each entry lives as long as its Registration. A
 * Registration finds its entry by id through a plain pointer to the list, so the list must outlive
 * it and stay at its address.
 */
#include "books/serial_ports.h"

#include <algorithm>

namespace zop::books {

SerialPorts::Registration::Registration(Registration&& o) noexcept
    : owner_(o.owner_)
    , id_(o.id_) {
    // Without this the emptied object's destructor would remove the entry that now belongs to the
    // new one.
    o.owner_ = nullptr;
}

SerialPorts::Registration& SerialPorts::Registration::operator=(Registration&& o) noexcept {
    if (this != &o) {
        this->~Registration();
        owner_ = o.owner_;
        id_ = o.id_;
        o.owner_ = nullptr;
    }
    return *this;
}

SerialPorts::Registration::~Registration() {
    if (!owner_) return;
    auto& e = owner_->entries_;
    std::erase_if(e, [this](const Entry& x) { return x.id == id_; });
    owner_ = nullptr;
}

void SerialPorts::Registration::setPort(int port) {
    if (!owner_) return;
    for (Entry& x : owner_->entries_)
        if (x.id == id_) x.port = port;
}

SerialPorts::Registration SerialPorts::add(const QString& window, int port) {
    int id = next_++;
    entries_.push_back({id, window, port});
    return Registration(this, id);
}

std::vector<int> SerialPorts::portsOf(const QString& window) const {
    std::vector<int> out;
    for (const Entry& x : entries_)
        if (x.window == window) out.push_back(x.port);
    return out;
}

} // namespace zop::books
