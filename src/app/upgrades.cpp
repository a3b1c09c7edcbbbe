/*
 * Runs each schema upgrade as a job behind a waiting window and turns its outcome into messages
 * and one yes or no. The three public functions only choose the work; inWindow runs it, collects
 * what it said and the result it returned, and reports both after the job window is done. Nothing
 * is kept between calls.
 */
#include "app/upgrades.h"

#include "books/schema/upgrade_common.h"
#include "books/schema/upgrade_settings.h"
#include "books/schema/upgrade_zop.h"
#include "core/errhand.h"
#include "ui/job_window.h"

#include <QStringList>

namespace zop::app {

namespace {

using books::schema::UpgradeResult;

bool inWindow(QWidget* parent, Prompter& prompter,
              const std::function<UpgradeResult(const books::schema::Say&)>& work) {
    UpgradeResult result;
    // Filled only by upgradeCodeLists, which passes say on; the other two ignore it, so their
    // failures all go through ERRHAND.
    QStringList said;
    auto say = [&](const QString& message) { said << message; };
    ui::JobWindow::run(parent, QStringLiteral("Nadgrajevanje"),
                       QStringLiteral("Počakaj, nadgrajujem bazo podatkov!!!"),
                       [&](const ui::JobWindow::Progress&) { result = work(say); });
    // The key scan's findings in its own words; every other failure as the error handler shows it.
    for (const QString& message : said)
        prompter.error(message);
    // A failure whose message was already said is skipped, or the user would see it twice.
    for (const auto& f : result.failures)
        if (!said.contains(f.message)) ERRHAND(prompter, Error(f.code, f.message, f.step));
    return result.ok();
}

} // namespace

bool upgradeSettings(QWidget* parent, Prompter& prompter, const QString& podaFile) {
    return inWindow(parent, prompter, [&](const auto&) { return books::schema::upgrade(podaFile); });
}

bool upgradeCodeLists(QWidget* parent, Prompter& prompter, store::Connection& c) {
    return inWindow(parent, prompter, [&](const auto& say) { return books::schema::upgradeCommon(c, say); });
}

bool upgradeProgram(QWidget* parent, Prompter& prompter, store::Connection& c,
                    const store::Installation& installation, const QString& dataFolder) {
    return inWindow(parent, prompter,
                    [&](const auto&) { return books::schema::upgradeZop(c, installation, dataFolder); });
}

} // namespace zop::app
