#pragma once
// A tool that does its work as soon as its window is shown and then closes itself (the upgrades,
// the stock engine, the transfers, the rebuild): for its caller one synchronous step. The user
// cannot close or move it; it repaints while the work runs and shows how far it has come.
#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;

namespace zop::ui {

class JobWindow : public QDialog {
public:
    // `progress(done, total)` may be called by the job as often as it likes; it also keeps the
    // program's windows painted.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    JobWindow(const QString& caption, const QString& text, QWidget* parent = nullptr);

    // Shows the window, runs the job, closes the window; an exception leaves through the caller.
    static void run(QWidget* parent, const QString& caption, const QString& text,
                    const std::function<void(const Progress&)>& job);

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void step(qint64 done, qint64 total);

    QProgressBar* bar_;
    bool finished_ = false;
};

} // namespace zop::ui
