// zop-setup DIR [--from OLD] [--sample N]: makes a new installation in DIR, or fills it from an older
// one whose tables lie as DBF files in OLD; --sample adds a firm with a year of trade of about N
// stock movements. User 1's password is read from standard input, without echo on a terminal.
#include "books/sample/sample.h"
#include "books/setup/installation.h"
#include "core/error.h"
#include "sample_option.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

int usage() {
    std::cerr << "Uporaba: zop-setup MAPA [--from STARA_MAPA] [--sample N]\n";
    return 2;
}

QString readPassword() {
    bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::cerr << "Geslo administratorja (uporabnik 1): " << std::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::cerr << "\n";
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return QString::fromStdString(line);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    std::optional<std::int64_t> sample;
    try {
        sample = zop::setup::takeSampleOption(args);
    } catch (const zop::Error& e) {
        std::cerr << e.message().toStdString() << "\n";
        return usage();
    }
    QString folder, from;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--from") && i + 1 < args.size())
            from = args[++i];
        else if (folder.isEmpty() && !args[i].startsWith(QLatin1String("--")))
            folder = args[i];
        else
            return usage();
    }
    if (folder.isEmpty()) return usage();

    zop::books::setup::Options options;
    options.from = from;
    options.version = QStringLiteral(ZOP_VERSION);
    options.report = [](const QString& line) { std::cout << line.toStdString() << "\n"; };
    if (sample) {
        if (!from.isEmpty()) return usage(); // a firm of its own, not beside an older one's
        options.year = zop::books::sample::defaultDataFolder();
        options.fill = [n = *sample](const zop::store::Installation& installation,
                                     const QString& dataFolder) {
            zop::setup::addSampleFirm(installation, dataFolder, n);
        };
    }
    try {
        if (QString found = zop::books::setup::existingInstallation(folder); !found.isEmpty()) {
            std::cerr << "V mapi " << folder.toStdString() << " že je namestitev (" << found.toStdString()
                      << "); ne prepišem je.\n";
            return 1;
        }
        if (from.isEmpty() || zop::books::setup::needsAdministrator(from)) options.password = readPassword();
        zop::books::setup::createInstallation(folder, options);
    } catch (const zop::Error& e) {
        std::cerr << e.message().toStdString() << "\n";
        return 1;
    }
    std::cout << "Namestitev je v mapi " << folder.toStdString() << ".\n";
    return 0;
}
