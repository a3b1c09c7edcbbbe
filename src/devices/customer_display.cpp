/*
 * Sends a line of text to the customer display of each open till. TEXT2COM first checks the
 * setting and the list of open tills, and returns quietly when either says there is nothing to do.
 * It then converts the text once and passes the bytes to writeSerial, which opens and closes the
 * port anew for each till.
 */
#include "devices/customer_display.h"

#include "core/error.h"
#include "core/procedures.h"
#include "store/installation.h"

#include <QSerialPort>

namespace zop::devices {

// The setting may arrive as a number or as text: 0, "" and " 0 " mean no display, 1 and "1" mean
// one. Other kinds count as none.
bool hasDisplay(const store::Value& v) {
    if (auto* d = std::get_if<Decimal>(&v)) return !d->isZero();
    if (auto* s = std::get_if<QString>(&v)) {
        QString t = s->trimmed();
        return !t.isEmpty() && t != QLatin1String("0");
    }
    return false;
}

void writeSerial(const QString& device, const QByteArray& bytes) {
    QSerialPort port;
    port.setPortName(device);
    // Takes the port's error text at the moment of failure. The throw leaves writeSerial, and the
    // port's destructor closes the device.
    auto fail = [&](const char* what) {
        throw Error(ErrorCode::File,
                    QStringLiteral("Prikazovalnika na vratih %1 ni mogoče %2: %3")
                        .arg(device, QString::fromUtf8(what), port.errorString()),
                    QStringLiteral("TEXT2COM"), device);
    };
    if (!port.open(QIODevice::WriteOnly)) fail("odpreti");
    if (!port.setBaudRate(QSerialPort::Baud9600) || !port.setDataBits(QSerialPort::Data8) ||
        !port.setParity(QSerialPort::NoParity) || !port.setStopBits(QSerialPort::OneStop) ||
        !port.setFlowControl(QSerialPort::NoFlowControl))
        fail("nastaviti");
    if (port.write(bytes) != bytes.size()) fail("pisati");
    // write only queues the bytes; this loop blocks until they have gone out, without needing an
    // event loop. The 2000 ms limit holds for each wait, not for the whole text.
    while (port.bytesToWrite() > 0)
        if (!port.waitForBytesWritten(2000)) fail("pisati");
    port.close();
}

void TEXT2COM(const store::Installation& installation, const store::Value& pos_displa, const QString& text,
              const SerialPorts& ports) {
    if (!hasDisplay(pos_displa)) return;
    const std::vector<int> tills = ports.portsOf(QString::fromLatin1(tillWindow));
    if (tills.empty()) return;
    // Plain ASCII after the letters are replaced; anything else a display cannot show becomes '?'.
    const QByteArray bytes = SLO2CSZ(text).toLatin1();
    // An Error from one port ends the loop, so tills later in the list get nothing.
    for (int port : tills)
        writeSerial(installation.serialPort(port), bytes);
}

void TEXT2COM(const store::Installation& installation, const store::Row& poda, const QString& text,
              const SerialPorts& ports) {
    int column = poda.layout()->indexOf(QStringLiteral("pos_displa"));
    if (column < 0) return; // an older settings record: no display yet
    TEXT2COM(installation, poda.value(column), text, ports);
}

} // namespace zop::devices
