/*
 * Ends the retail day or prints its report, behind two buttons. Closing the day yields a number,
 * the lines under that number are printed, and then the takings go to the book of issued invoices
 * if the settings ask for it. The report button goes straight to the lines still open and does not
 * call the close. Either way the widget closes itself at the end, even after a reported error.
 */
#include "windows/retail/malozakl.h"

#include "books/retail/day_close.h"
#include "books/settings.h"
#include "books/station.h"
#include "books/transfers/takings.h"
#include "core/errhand.h"
#include "core/error.h"
#include "store/installation.h"
#include "ui/job_window.h"
#include "ui/print_run.h"
#include "windows/retail/malo.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace zop::windows::retail {

Malozakl::Malozakl(books::Station& station, QWidget* parent)
    : QWidget(parent)
    , station_(station)
    , close_(new QPushButton(QStringLiteral("Zaključek dneva"), this))
    , report_(new QPushButton(QStringLiteral("Dnevno poročilo"), this)) {
    setObjectName(QStringLiteral("malozakl"));
    setWindowTitle(QStringLiteral("Zaključevanje dneva"));
    close_->setObjectName(QStringLiteral("zakljucek"));
    report_->setObjectName(QStringLiteral("porocilo"));
    for (QPushButton* b : {close_, report_}) {
        b->setAutoDefault(true);
        b->setMinimumSize(160, 40);
    }
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(close_);
    layout->addWidget(report_);
    connect(close_, &QPushButton::clicked, this, &Malozakl::closeDay);
    connect(report_, &QPushButton::clicked, this, &Malozakl::dayReport);
    close_->setFocus();
}

void Malozakl::closeDay() {
    store::Connection& c = station_.connection();
    try {
        // The number ties the steps together, since closedBy() finds the lines to print by it. If
        // this call throws, the outer handler reports the error and both the print and the
        // hand-over are skipped.
        const std::int64_t number = books::retail::closeDay(c, station_.today());
        // The lines are closed already: a cancelled or failed print leaves the close standing,
        // and the report can be had again from the receipt review by date.
        try {
            ui::PrintRun(station_, QStringLiteral("MALOZ"), books::retail::closedBy(c, number))
                .printWithDialog(this);
        } catch (const Error& e) {
            ERRHAND(station_.prompter(), e);
        }
        books::SettingsRecord poda(station_.installation().poda());
        // Reached after a failed print too, because the inner handler has already dealt with that
        // error. With prenos_ir off the takings are not handed over here.
        if (podaFlag(poda, "prenos_ir")) handOver();
    } catch (const Error& e) {
        ERRHAND(station_.prompter(), e);
    }
    close();
}

// Catches its own Error, so a failed hand-over gets a message of its own and does not reach the
// handler in closeDay().
void Malozakl::handOver() {
    const QString caption = QStringLiteral("Prenos v knjigo izdanih računov");
    books::transfers::TakingsOutcome done;
    try {
        ui::JobWindow::run(this, caption, caption, [&](const ui::JobWindow::Progress&) {
            // The outcome leaves the job through the captured reference, so it is read only once
            // run() has returned.
            done = books::transfers::handOverTakings(station_.connection());
        });
    } catch (const Error& e) {
        station_.prompter().error(QStringLiteral("Iztržek ni prenesen v knjigo izdanih računov: %1\n"
                                                 "Vrstice ostanejo za naslednji zaključek.")
                                      .arg(e.message()));
        return;
    }
    // A missing register comes back as a flag in the outcome, not as an exception, and so needs
    // this second check.
    if (done.noRegister)
        station_.prompter().error(QStringLiteral("Iztržek ni prenesen. Ni baze knjige izdanih računov %1\n"
                                                 "Vrstice ostanejo za naslednji zaključek.")
                                      .arg(station_.installation().ulb()));
}

void Malozakl::dayReport() {
    try {
        // One run serves both the preview and the print, so the open lines are fetched once for
        // the two.
        ui::PrintRun run(station_, QStringLiteral("MALOZ"), books::retail::openLines(station_.connection()));
        run.preview(this);
        run.printWithDialog(this);
    } catch (const Error& e) {
        ERRHAND(station_.prompter(), e);
    }
    close();
}

} // namespace zop::windows::retail
