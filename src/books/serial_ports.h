#pragma once
// The serial ports the open windows of one run own, by window name: the till registers its port
// while it is open, and the customer display writes to the port of every open till. The run's
// station holds the one list.
#include <QString>
#include <vector>

namespace zop::books {

class SerialPorts {
public:
    // Held by the window for as long as it is open.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& o) noexcept;
        Registration& operator=(Registration&& o) noexcept;
        ~Registration();
        void setPort(int port); // the window changed its port

    private:
        friend class SerialPorts;
        Registration(SerialPorts* owner, int id)
            : owner_(owner)
            , id_(id) {}
        SerialPorts* owner_ = nullptr;
        int id_ = 0;
    };

    [[nodiscard]] Registration add(const QString& window, int port);
    std::vector<int> portsOf(const QString& window) const;

private:
    struct Entry {
        int id;
        QString window;
        int port;
    };
    std::vector<Entry> entries_;
    int next_ = 1;
};

} // namespace zop::books
