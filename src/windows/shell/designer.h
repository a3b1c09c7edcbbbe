#pragma once
// The report and label designers ("Poročila", "Nalepke"): a layout's text beside its pages over
// sample rows of the open installation, run again shortly after typing stops. A fault shows under
// the text with its file and line, the line is marked, and the pages stay as they last were good.
// Save writes aside and renames, so a failed write leaves the old file as it was.
#include <QList>
#include <QTimer>
#include <QWidget>
#include <memory>

class QLabel;
class QMenu;
class QVBoxLayout;

namespace zop::books {
class Station;
}
namespace zop::books::printing {
class SampleRun;
}
namespace zop::report {
class Report;
}
namespace zop::ui {
class CodeEditor;
class PageView;
} // namespace zop::ui

namespace zop::windows::shell {

class Designer : public QWidget {
public:
    enum class Kind { Report, Labels };
    // An Error when the file cannot be read; a file that is not there yet starts as a small layout.
    Designer(books::Station& station, Kind kind, const QString& path, QWidget* parent = nullptr);
    ~Designer() override;

    ui::CodeEditor* text() const { return text_; }
    QLabel* fault() const { return fault_; }     // empty while the layout runs
    ui::PageView* view() const { return view_; } // null before the first good run
    const report::Report* report() const { return report_.get(); }
    const QString& path() const { return path_; }
    // "Datoteka" and "Urejanje": the designer's own pads, for the main window's menu bar.
    const QList<QMenu*>& menus() const { return menus_; }

    void rerun();       // at once, as the pause after typing does
    bool save();        // false when nothing was written
    void showPreview(); // the layout's pages in the preview window, to look at and print

    static constexpr int pause = 400; // ms after the last key

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildMenus();
    void showPages(std::unique_ptr<report::Report> next);
    void showFault(const QString& message, int line);

    books::Station& station_;
    Kind kind_;
    QString path_;
    std::unique_ptr<books::printing::SampleRun> sample_;
    std::unique_ptr<report::Report> report_;
    ui::CodeEditor* text_;
    QLabel* fault_;
    QLabel* rows_;
    QVBoxLayout* pages_;
    QLabel* placeholder_;
    ui::PageView* view_ = nullptr;
    QList<QMenu*> menus_;
    QTimer timer_;
};

// Asks for the layout's file ("Poročila (*.frx)") and opens the designer on it; null when the
// question was cancelled or the file cannot be read (which is said).
Designer* openDesigner(books::Station& station, Designer::Kind kind);

} // namespace zop::windows::shell
