// The customer display over a pseudo-terminal standing in for the till's serial port, byte for byte.
#include "core/error.h"
#include "devices/customer_display.h"
#include "devices/diskette.h"
#include "store/installation.h"
#include "support/expected_prompts.h"
#include "support/pty.h"

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <termios.h>
#include <thread>

namespace zop::devices {
namespace {

using testing::Pty;

class DisplayTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    store::Installation installation{dir.path()};
    SerialPorts ports;
};

TEST_F(DisplayTest, WritesTheTextWithPlainLettersAndNothingElseAt9600_8N1) {
    Pty till(dir.path(), 1);
    Pty other(dir.path(), 2);
    auto registered = ports.add(QStringLiteral("malo"), 1);
    auto review = ports.add(QStringLiteral("malopre"), 2); // another window, though its name begins alike

    // The port restores its line when it closes, so the line is read while the write waits: output
    // is suspended until the watcher has seen the line.
    tcflow(till.slave, TCOOFF);
    std::atomic<bool> line8N1{false};
    QByteArray received;
    const QByteArray expected("\fCaj in sipek ZDC  Cena        12.50SIT\nSkupaj SIT\n\r");
    std::thread watcher([&] {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!line8N1 && std::chrono::steady_clock::now() < until) {
            termios t = till.line();
            line8N1 = cfgetospeed(&t) == B9600 && (t.c_cflag & CSIZE) == CS8 &&
                      (t.c_cflag & (PARENB | CSTOPB)) == 0 && (t.c_oflag & OPOST) == 0; // no CR added to LF
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        tcflow(till.slave, TCOON);
        while (received.size() < expected.size() && std::chrono::steady_clock::now() < until)
            received += till.received();
    });
    TEXT2COM(installation, store::Value(Decimal(1)),
             QStringLiteral("\fČaj in šipek ŽĐĆ  Cena        12.50SIT\nSkupaj SIT\n\r"), ports);
    watcher.join();
    EXPECT_TRUE(line8N1);
    EXPECT_EQ(received, expected);
    EXPECT_EQ(other.received(), QByteArray());

    // No display in the settings, or no till open: nothing is sent and nothing is said.
    for (const store::Value& none :
         {store::Value(Decimal(0)), store::Value(QString()), store::Value(QString(" "))})
        TEXT2COM(installation, none, QStringLiteral("\fx"), ports);
    registered = {};
    TEXT2COM(installation, store::Value(Decimal(1)), QStringLiteral("\fx"), ports);
    EXPECT_EQ(till.received(), QByteArray());
}

TEST_F(DisplayTest, APortThatCannotBeOpenedIsAFault) {
    QDir(dir.path()).mkpath(QStringLiteral("naprave/com3")); // a folder, not a device
    auto registered = ports.add(QStringLiteral("malo"), 3);
    EXPECT_THROW(TEXT2COM(installation, store::Value(Decimal(3)), QStringLiteral("\fx"), ports), Error);
}

TEST(Diskette, AsksForOneAndSaysWhetherToTryAgain) {
    testing::ExpectedPrompts prompts;
    prompts.expect(QStringLiteral("Vstavi disketo "), Answer::Ok, QStringLiteral("Ni diskete"));
    EXPECT_TRUE(check(prompts));
    EXPECT_EQ(prompts.last().buttons, Buttons::OkCancel);
    EXPECT_EQ(prompts.last().icon, Icon::Stop);
    EXPECT_EQ(prompts.last().text, QStringLiteral("Vstavi disketo "));
    prompts.expect(QStringLiteral("Vstavi disketo "), Answer::Cancel, QStringLiteral("Ni diskete"));
    EXPECT_FALSE(check(prompts));
}

} // namespace
} // namespace zop::devices
