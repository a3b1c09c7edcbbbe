#include "bench/sample_installation.h"

#include "app/version.h"
#include "bench/measure.h"
#include "books/sample/sample.h"
#include "books/setup/installation.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>
#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace zop::bench {

namespace {

std::int64_t size = 100000;

// ZOP_BENCH_CACHE, else the user's cache folder; a new version of the program makes its own.
QString cacheRoot() {
    QString root = qEnvironmentVariable("ZOP_BENCH_CACHE");
    if (root.isEmpty())
        root = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
               QStringLiteral("/zop-bench");
    return root + QStringLiteral("/") + app::programVersion();
}

// The movements the sample made, written last into a cached installation: one without it is unfinished.
std::int64_t stampOf(const QString& folder) {
    QFile made(folder + QStringLiteral("/made"));
    if (!made.open(QIODevice::ReadOnly)) throw std::runtime_error("the cached installation has no stamp");
    return made.readAll().toLongLong();
}

std::int64_t articlesIn(store::Connection& c) {
    store::Statement count = c.prepare("SELECT count(*) FROM sifranti.arti");
    count.step();
    return count.integer(0);
}

// The firm's articles copied over and over under new codes, their names numbered, until the list
// holds `articles`; the copies hold no stock, so that the year's books still agree.
void lengthenCodeList(store::Connection& c, int articles) {
    const std::int64_t missing = articles - articlesIn(c);
    if (missing <= 0) return;
    store::Transaction tx(c);
    c.exec("CREATE TEMP TABLE pattern AS SELECT row_number() OVER (ORDER BY sif_ar) - 1 AS k, naz_ar, em_ar, "
           "sif_da, sif_gr, polica, skl_ar, mpcena_ar, veljaven_ar FROM sifranti.arti");
    c.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(missing) +
           ") INSERT INTO sifranti.arti (sif_ar, naz_ar, em_ar, sif_da, sif_gr, polica, skl_ar, mpcena_ar, "
           "veljaven_ar) SELECT printf('P%012d', n.i), substr(p.naz_ar, 1, 23) || printf(' %06d', n.i), "
           "p.em_ar, p.sif_da, p.sif_gr, p.polica, p.skl_ar, p.mpcena_ar, p.veljaven_ar "
           "FROM n JOIN pattern AS p ON p.k = n.i % (SELECT count(*) FROM pattern)");
    tx.commit(); // the pattern goes with the connection
}

} // namespace

Made makeInstallation(const QString& folder, std::int64_t movements) {
    Made made{};
    books::setup::Options fresh;
    fresh.year = books::sample::defaultDataFolder();
    fresh.version = app::programVersion(); // whole: the start runs no upgrade on it
    fresh.report = [](const QString&) {};
    fresh.fill = [&](const store::Installation& installation, const QString& dataFolder) {
        const auto start = std::chrono::steady_clock::now();
        made.movements = books::sample::addSample(installation, dataFolder, movements).movements;
        made.sampleSeconds = secondsSince(start);
    };
    books::setup::createInstallation(folder, fresh);
    return made;
}

namespace {

// The cached installation of this size, made when missing: built aside and renamed into place
// whole, with the count the sample made written last, so that a killed run leaves nothing in use.
QString cached(std::int64_t movements, int articles) {
    const QString root = cacheRoot();
    QString key = QStringLiteral("movements-%1").arg(movements);
    if (articles) key += QStringLiteral("-articles-%1").arg(articles);
    const QString folder = root + QStringLiteral("/") + key;
    if (QFile::exists(folder + QStringLiteral("/made"))) return folder;
    const QString aside = root + QStringLiteral("/making-") + QUuid::createUuid().toString(QUuid::Id128);
    if (!QDir().mkpath(aside)) throw std::runtime_error("cannot make " + aside.toStdString());
    std::int64_t made = 0;
    try {
        if (articles) { // the year's own, cached, with the list lengthened
            const QString year = cached(movements, 0);
            QDir(aside).removeRecursively();
            std::filesystem::copy(year.toStdString(), aside.toStdString(),
                                  std::filesystem::copy_options::recursive);
            store::Installation installation(aside);
            lengthenCodeList(*installation.connect(installation.resolve(books::sample::defaultDataFolder())),
                             articles);
            made = stampOf(aside);
        } else {
            made = makeInstallation(aside, movements).movements;
        }
    } catch (...) {
        QDir(aside).removeRecursively();
        throw;
    }
    QFile stamp(aside + QStringLiteral("/made"));
    if (!stamp.open(QIODevice::WriteOnly) || stamp.write(QByteArray::number(qint64(made))) < 0)
        throw std::runtime_error("cannot write the cache's stamp");
    stamp.close();
    if (!QDir().rename(aside, folder)) {
        QDir(aside).removeRecursively();
        // Another run made the same size meanwhile.
        if (!QFile::exists(folder + QStringLiteral("/made")))
            throw std::runtime_error("cannot put the cache in place");
    }
    return folder;
}

} // namespace

std::int64_t movements() {
    return size;
}

void setMovements(std::int64_t n) {
    size = n;
}

SampleInstallation::SampleInstallation(int articles) {
    const QString from = cached(size, articles);
    // The copy beside the cache: on the disk the installation lives on, as a firm's would.
    folder_ = cacheRoot() + QStringLiteral("/run-") + QUuid::createUuid().toString(QUuid::Id128);
    try {
        std::filesystem::copy(from.toStdString(), folder_.toStdString(),
                              std::filesystem::copy_options::recursive);
        made_ = stampOf(folder_);
        installation_ = std::make_unique<store::Installation>(folder_);
        articles_ = int(articlesIn(*connect()));
    } catch (...) {
        QDir(folder_).removeRecursively();
        throw;
    }
}

SampleInstallation::~SampleInstallation() {
    installation_.reset();
    QDir(folder_).removeRecursively();
}

QString SampleInstallation::data() const {
    return installation_->resolve(books::sample::defaultDataFolder());
}

} // namespace zop::bench
