#pragma once
// The customer pole display on the till's serial port. The till registers its port in the run's
// list while it is open; `TEXT2COM` writes a text to the port of every open till, with the
// Slovenian letters made plain and nothing added: no end of line, no other character.
#include "books/serial_ports.h"
#include "store/row.h"

#include <QByteArray>
#include <QString>

namespace zop::store {
class Installation;
}

namespace zop::devices {

using books::SerialPorts;

// The till's window name, by which TEXT2COM finds it.
inline constexpr const char* tillWindow = "malo";

// `pos_displa` of the settings record: 0 or empty means the firm has no display.
bool hasDisplay(const store::Value& pos_displa);

// Writes `text` after SLO2CSZ to the serial port of every open till, when the settings record's
// `pos_displa` says there is a display. A port that cannot be opened or written is an Error.
void TEXT2COM(const store::Installation& installation, const store::Value& pos_displa, const QString& text,
              const SerialPorts& ports);
void TEXT2COM(const store::Installation& installation, const store::Row& poda, const QString& text,
              const SerialPorts& ports);

// Opens the device at 9600 baud, 8 data bits, no parity, one stop bit, writes the bytes and closes it.
void writeSerial(const QString& device, const QByteArray& bytes);

} // namespace zop::devices
