// zop-setup DIR [--sample N]: makes an installation in DIR, and with --sample a firm with a year of
// trade of about N stock movements.
#include "books/sample/fresh.h"
#include "books/sample/sample.h"
#include "core/error.h"
#include "sample_option.h"
#include "store/installation.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    try {
        std::optional<std::int64_t> sample = zop::setup::takeSampleOption(args);
        if (args.size() != 1) {
            QTextStream(stderr) << "Uporaba: zop-setup MAPA [--sample N]\n";
            return 2;
        }
        zop::store::Installation installation(args.front());
        const QString dataFolder = zop::books::sample::defaultDataFolder();
        zop::books::sample::makeBareInstallation(installation, dataFolder);
        if (sample) zop::setup::addSampleFirm(installation, dataFolder, *sample);
        return 0;
    } catch (const zop::Error& e) {
        QTextStream(stderr) << "Napaka: " << e.number() << ' ' << e.message() << '\n';
        return 1;
    }
}
