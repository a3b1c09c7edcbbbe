/*
 * Runs the posting check in a job window, reports its failures and opens the errors.txt it wrote.
 * The file is opened only after the check has returned and confirmed that it was written.
 */
#include "windows/transfers/orpreveri.h"

#include "books/station.h"
#include "books/transfers/posting_check.h"
#include "core/errhand.h"
#include "store/installation.h"
#include "ui/job_window.h"
#include "ui/notice.h"
#include "windows/shell/text_window.h"

#include <QFileInfo>

namespace zop::windows::transfers {

namespace {
// The total against which progress is shown; the step numbers come from the check itself, so this
// has to match the number of steps it reports.
constexpr int steps = 12;
}

void checkPostings(books::Station& station, QWidget* parent) {
    // In whatever letter case it has in the data folder.
    const QString file = station.installation().resolve(station.dataFolder(), QStringLiteral("errors.txt"));
    books::transfers::PostingCheck result;
    ui::JobWindow::run(parent ? parent->window() : nullptr, QStringLiteral("Obnova skladišča"), {},
                       [&](const ui::JobWindow::Progress& progress) {
                           result = books::transfers::checkPostings(station.connection(), file,
                                                                    [&](int step) { progress(step, steps); });
                       });
    // This exit comes before the failures are reported, so without a written file the user sees
    // this notice alone.
    if (!result.written) {
        ui::showNotice(parent, QStringLiteral("Cannot open or create output file"));
        return;
    }
    for (const Error& e : result.failures)
        ERRHAND(station.prompter(), e);
    shell::openTextFile(station, QFileInfo(file).fileName(), parent);
}

} // namespace zop::windows::transfers
