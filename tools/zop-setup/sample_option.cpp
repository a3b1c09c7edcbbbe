/*
 * Pulls the sample size out of the command line and, given a size, has the books library build the
 * sample firm, then prints its counts and the time taken.
 */
#include "sample_option.h"

#include "books/sample/sample.h"
#include "core/error.h"
#include "store/installation.h"

#include <QElapsedTimer>
#include <QTextStream>

namespace zop::setup {

std::optional<std::int64_t> takeSampleOption(QStringList& arguments) {
    // Only the first match is taken; a later one stays in the list for the caller.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString a = arguments[i], value;
        if (a == QLatin1String("--sample")) {
            if (i + 1 >= arguments.size())
                throw Error(ErrorCode::Value, QStringLiteral("Za --sample manjka število premikov"));
            value = arguments[i + 1];
            // Removing inside the loop skips nothing, since a match always ends in a return or a
            // throw.
            arguments.remove(i, 2);
        } else if (a.startsWith(QLatin1String("--sample="))) {
            // The prefix is 9 characters, so "--sample=500" leaves "500"; "--sample=" leaves an
            // empty value, which fails the parse below.
            value = a.mid(9);
            arguments.remove(i);
        } else {
            continue;
        }
        bool ok = false;
        std::int64_t n = value.toLongLong(&ok);
        if (!ok || n <= 0)
            throw Error(ErrorCode::Value,
                        QStringLiteral("Število premikov za --sample ni pravo: %1").arg(value));
        return n;
    }
    // No value means the option was absent, which is not an error.
    return std::nullopt;
}

void addSampleFirm(const store::Installation& installation, const QString& dataFolder,
                   std::int64_t movements) {
    QElapsedTimer clock;
    clock.start();
    books::sample::Report r = books::sample::addSample(installation, dataFolder, movements);
    QTextStream(stdout) << QStringLiteral(
                               "Vzorčno podjetje: %1 premikov zaloge, %2 artiklov, %3 partnerjev (%4 s)\n")
                               .arg(r.movements)
                               .arg(r.articles)
                               .arg(r.partners)
                               .arg(double(clock.elapsed()) / 1000.0, 0, 'f', 1);
}

} // namespace zop::setup
