#pragma once
// A pseudo-terminal whose slave side stands in for an installation's serial port naprave/com<n>:
// what a program writes to the port is read back from the master, byte for byte.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace zop::testing {

class Pty {
public:
    Pty(const QString& installation, int n) {
        char name[256];
        EXPECT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        fcntl(master, F_SETFL, O_NONBLOCK);
        QDir(installation).mkpath(QStringLiteral("naprave"));
        QFile::link(QString::fromLocal8Bit(name), installation + QStringLiteral("/naprave/com%1").arg(n));
    }
    ~Pty() {
        close(master);
        close(slave);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    // Everything written since the last call.
    QByteArray received() const {
        QByteArray out;
        char buffer[512];
        for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;)
            out.append(buffer, qsizetype(n));
        return out;
    }
    termios line() const {
        termios t{};
        tcgetattr(slave, &t);
        return t;
    }

    int master = -1, slave = -1;
};

} // namespace zop::testing
