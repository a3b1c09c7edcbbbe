#pragma once
// The report on the screen: its pages one under another, zoom, page moves and printing. Only the
// pages in view are drawn, each when it comes into view, so a long report opens at once.
// (No header of the engine here: moc reads this one.)
#include <QAbstractScrollArea>
#include <QDialog>
#include <QImage>
#include <functional>
#include <list>
#include <vector>

class QSpinBox;
class QLabel;
class QComboBox;
class QPrinter;

namespace zop {
class Prompter;
}
namespace zop::report {
class Report;
}

namespace zop::ui {

class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PageView(const report::Report& report, QWidget* parent = nullptr);

    double zoom() const { return zoom_; } // 1 is the paper's own size
    void setZoom(double zoom);
    void fitWidth();
    void fitPage();
    int currentPage() const; // from 0: the page at the top of the view
    void showPage(int page);
    QRect pageRect(int page) const; // in the viewport

signals:
    void pageChanged(int page);
    void zoomChanged(double zoom);
    void pageDrawn(int page); // a page was drawn anew, as it came into view

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent*) override;
    void wheelEvent(QWheelEvent*) override;

private:
    double pixelsPerMm() const;
    void layoutPages();
    const QImage& image(int page);

    const report::Report& report_;
    double zoom_ = 1;
    std::vector<int> tops_; // each page's top edge, from the first page's
    int width_ = 0, height_ = 0;
    std::list<std::pair<int, QImage>> cache_; // the last pages drawn, the latest first
    int lastPage_ = -1;
};

// The window of "Pregled": a toolbar over the pages.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    // Its "Natisni" asks `printDialog` for the printer; unset, the system's dialog.
    PreviewDialog(const report::Report& report, Prompter& prompter,
                  std::function<bool(QPrinter&, QWidget*)> printDialog, QWidget* parent = nullptr);
    PageView* view() const { return view_; }
    QSpinBox* pageBox() const { return page_; }
    void print();

private:
    void showZoom(double zoom);

    const report::Report& report_;
    Prompter& prompter_;
    std::function<bool(QPrinter&, QWidget*)> printDialog_;
    PageView* view_;
    QSpinBox* page_;
    QLabel* of_;
    QComboBox* zoom_;
};

} // namespace zop::ui
