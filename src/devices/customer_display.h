#pragma once
// The customer pole display on the till's serial port. The till registers its port while it is
// open; `TEXT2COM` writes a text to the port of every open till, with the Slovenian letters made
// plain and nothing added: no end of line, no other character.
#include "store/row.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace zop::store {
class Installation;
}

namespace zop::devices {

// The open windows that own a serial port, by window name.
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

// The ports of the windows open in this run.
SerialPorts& openPorts();

// The till's window name, by which TEXT2COM finds it.
inline constexpr const char* tillWindow = "malo";

// `pos_displa` of the settings record: 0 or empty means the firm has no display.
bool hasDisplay(const store::Value& pos_displa);

// Writes `text` after SLO2CSZ to the serial port of every open till, when the settings record's
// `pos_displa` says there is a display. A port that cannot be opened or written is an Error.
void TEXT2COM(const store::Installation& installation, const store::Value& pos_displa, const QString& text,
              const SerialPorts& ports = openPorts());
void TEXT2COM(const store::Installation& installation, const store::Row& poda, const QString& text,
              const SerialPorts& ports = openPorts());

// Opens the device at 9600 baud, 8 data bits, no parity, one stop bit, writes the bytes and closes it.
void writeSerial(const QString& device, const QByteArray& bytes);

} // namespace zop::devices
