// zop-bench [--all | NAME...]: measures the figures that matter for speed and prints them beside
// their targets. Without arguments it runs the quick ones.
#include "figure.h"

#include <QCoreApplication>
#include <QTextStream>
#include <algorithm>

namespace zop::bench {

std::vector<Figure>& figures() {
    static std::vector<Figure> list;
    return list;
}

QString seconds(double s) {
    return QStringLiteral("%1 s").arg(s, 0, 'f', 1);
}

} // namespace zop::bench

int main(int argc, char** argv) {
    using namespace zop::bench;
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    auto& all = figures();
    std::sort(all.begin(), all.end(), [](const Figure& a, const Figure& b) { return a.name < b.name; });
    if (args.contains(QLatin1String("--list"))) {
        for (const Figure& f : all)
            out << f.name << (f.quick ? "" : "  (only when named)") << '\n';
        return 0;
    }
    std::vector<const Figure*> chosen;
    for (const Figure& f : all)
        if (args.isEmpty() ? f.quick : args.contains(QLatin1String("--all")) || args.contains(f.name))
            chosen.push_back(&f);
    if (chosen.empty()) {
        QTextStream(stderr) << "Ni takih meritev; zop-bench --list jih našteje\n";
        return 2;
    }
    int width = 0;
    for (const Figure* f : chosen)
        width = std::max(width, int(f->name.size()));
    out << QStringLiteral("%1  %2  %3  %4\n")
               .arg("Meritev", -width)
               .arg("Izmerjeno", -12)
               .arg("Cilj", -12)
               .arg("");
    bool allMet = true;
    for (const Figure* f : chosen) {
        Measured m = f->measure();
        allMet = allMet && m.met;
        out << QStringLiteral("%1  %2  %3  %4\n")
                   .arg(f->name, -width)
                   .arg(m.value, -12)
                   .arg(f->target, -12)
                   .arg(m.met ? QStringLiteral("dosežen") : QStringLiteral("NI DOSEŽEN"));
        out.flush();
    }
    return allMet ? 0 : 1;
}
