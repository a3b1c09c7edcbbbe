#include "windows/stock/stock_jobs.h"

#include "books/schema/tables.h"
#include "books/station.h"
#include "books/stock/movements.h"
#include "books/stock/rebuild.h"
#include "store/installation.h"
#include "ui/job_window.h"
#include "ui/notice.h"
#include "windows/shell/text_window.h"

#include <QDir>
#include <QFileInfo>

namespace zop::windows::stock {

namespace {

constexpr int steps = 12;

// A file of the data folder in whatever letter case it has there; the name as given when new.
QString inDataFolder(const books::Station& s, const QString& name) {
    QDir folder(s.dataFolder());
    for (const QString& found : folder.entryList({name}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        return folder.filePath(found);
    return folder.filePath(name);
}

} // namespace

void runStockEngine(books::Station& station, int param, QWidget* parent, const QString& keep) {
    books::stock::EngineFiles files{station.installation().freeTable(tables::temp, station.dataFolder()),
                                    inDataFolder(station, QStringLiteral("log.txt")), keep};
    books::stock::EngineResult result;
    QWidget* owner = parent ? parent->window() : nullptr;
    ui::JobWindow::run(
        owner, QStringLiteral("Počakaj trenutek"), {}, [&](const ui::JobWindow::Progress& progress) {
            books::stock::EngineCalls calls;
            calls.progress = [&](int step) { progress(step, steps); };
            calls.showErrors = [&] {
                return station.prompter().message(QStringLiteral("Napaka"),
                                                  QStringLiteral("Izpis ima napake. Pokažem?"),
                                                  Buttons::YesNo, Answer::Yes, Icon::Stop) == Answer::Yes;
            };
            calls.notice = [owner](const QString& text) { ui::showNotice(owner, text, 5000); };
            result = books::stock::buildMovements(station.connection(), files, param, calls);
        });
    // Whatever the user's level: the log belongs to the run they started.
    if (result.logged) shell::openTextFile(station, QFileInfo(files.log).fileName(), parent);
}

void rebuildStock(books::Station& station, QWidget* parent) {
    ui::JobWindow::run(parent ? parent->window() : nullptr, QStringLiteral("Obnova skladišča"), {},
                       [&](const ui::JobWindow::Progress& progress) {
                           books::stock::rebuild(station.connection(),
                                                 [&](int step) { progress(step, steps); });
                       });
}

} // namespace zop::windows::stock
