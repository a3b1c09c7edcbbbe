#include "ui/job_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWindow>

namespace zop::ui {

JobWindow::JobWindow(const QString& caption, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setWindowTitle(caption);
    setModal(true);
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("text"));
    label->setVisible(!text.isEmpty()); // some jobs show their progress bar only
    bar_ = new QProgressBar;
    bar_->setRange(0, 0); // moving until the job says how far it is
    bar_->setMinimumWidth(320);
    auto* all = new QVBoxLayout(this);
    all->addWidget(label);
    all->addWidget(bar_);
}

void JobWindow::run(QWidget* parent, const QString& caption, const QString& text,
                    const std::function<void(const Progress&)>& job) {
    JobWindow window(caption, text, parent);
    window.show();
    // Its text must be on the screen before the work holds the event loop: wait until the window
    // system shows the window (a moment, and never long), then paint it at once.
    QElapsedTimer shown;
    shown.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && shown.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    window.repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    struct Closer {
        JobWindow& w;
        ~Closer() {
            w.finished_ = true;
            w.close();
        }
    } closer{window};
    job([&window](qint64 done, qint64 total) { window.step(done, total); });
}

void JobWindow::step(qint64 done, qint64 total) {
    static QElapsedTimer sinceRepaint;
    if (total > 0) {
        bar_->setRange(0, 1000);
        bar_->setValue(int(done * 1000 / total));
    }
    if (!sinceRepaint.isValid() || sinceRepaint.elapsed() > 50) { // a few repaints a second are enough
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sinceRepaint.restart();
    }
}

void JobWindow::closeEvent(QCloseEvent* e) {
    if (finished_)
        QDialog::closeEvent(e);
    else
        e->ignore();
}

void JobWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return; // running work cannot be interrupted with Esc
    QDialog::keyPressEvent(e);
}

} // namespace zop::ui
