/*
 * Shows a running job on two bars through the callbacks that progress() hands out. A new stage
 * resets the position bar and repaints at once, while read reports are thinned out by a shared
 * timer.
 */
#include "windows/retail/book_bars.h"

#include <QApplication>
#include <QProgressBar>
#include <QVBoxLayout>

namespace zop::windows::retail {

BookBars::BookBars(int stages, QWidget* parent)
    : QWidget(parent)
    , stage_(new QProgressBar(this))
    , position_(new QProgressBar(this)) {
    stage_->setObjectName(QStringLiteral("stage"));
    stage_->setRange(0, stages);
    stage_->setValue(0);
    stage_->setFormat(QStringLiteral("%v / %m"));
    position_->setObjectName(QStringLiteral("position"));
    position_->setRange(0, 1000);
    position_->setValue(0);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(stage_);
    all->addWidget(position_);
}

// The callbacks capture this object, so it must outlive their use.
books::retail::BookProgress BookBars::progress() {
    books::retail::BookProgress p;
    p.stage = [this](int s) {
        stage_->setValue(s);
        position_->setValue(0);
        paintNow(true);
    };
    // Scaled to thousandths: 300 of 1200 rows gives 250, and a count beyond the total stops at
    // 1000.
    p.read = [this](std::int64_t done, std::int64_t total) {
        // An empty table is read at once.
        position_->setValue(total > 0 ? int(std::min(done, total) * 1000 / total) : 1000);
        paintNow(false);
    };
    return p;
}

// A few repaints a second are enough; a new stage is shown at once.
void BookBars::paintNow(bool now) {
    // The timer is invalid before the first repaint, so that one is never skipped.
    if (!now && sincePaint_.isValid() && sincePaint_.elapsed() < 50) return;
    // User input is held back, so no click or key can act in the middle of the work.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sincePaint_.restart();
}

} // namespace zop::windows::retail
