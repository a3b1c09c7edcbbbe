/*
 * Lays the pages of a report out in one scrolled column and paints them at the current zoom.
 * layoutPages() turns page sizes in millimetres into pixel tops, a total size and scroll ranges;
 * finding, showing and painting a page all read those tops, so it must run again whenever the zoom
 * or the viewport size changes. paintEvent() draws the pages that meet the exposed area from a
 * small cache of images, which image() fills and setZoom() empties.
 */
#include "ui/preview.h"

#include "core/error.h"
#include "report/report.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace zop::ui {

namespace {

constexpr int gap = 12;    // pixels between pages and around them
constexpr size_t kept = 6; // page images kept for scrolling back and forth
constexpr double mostZoom = 8, leastZoom = 0.1;

} // namespace

PageView::PageView(const report::Report& report, QWidget* parent)
    : QAbstractScrollArea(parent)
    , report_(report) {
    if (report.medium() != report::Medium::Paper)
        throw Error(ErrorCode::General, QStringLiteral("Poročilo za besedilo se ne prikaže"),
                    QStringLiteral("Pregled"));
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent() fills the whole exposed area itself, so Qt need not erase it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    layoutPages();
}

double PageView::pixelsPerMm() const {
    return logicalDpiX() / 25.4 * zoom_;
}

// Sizes are rounded to whole pixels page by page, with a gap before, between and after the pages.
// At 96 dpi and zoom 1 a page 297 mm high takes 1123 pixels, so the tops run 12, 1147, 2282.
void PageView::layoutPages() {
    const double ppm = pixelsPerMm();
    tops_.assign(size_t(report_.pageCount()), 0);
    int y = gap;
    width_ = 0;
    for (int i = 0; i < report_.pageCount(); ++i) {
        tops_[size_t(i)] = y;
        const QSizeF mm = report_.pageSize(i);
        y += int(mm.height() * ppm + 0.5) + gap;
        width_ = std::max(width_, int(mm.width() * ppm + 0.5));
    }
    height_ = y;
    horizontalScrollBar()->setRange(0, std::max(0, width_ + 2 * gap - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, height_ - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(int(10 * ppm));
}

void PageView::setZoom(double zoom) {
    zoom = std::clamp(zoom, leastZoom, mostZoom);
    // The comparison follows the clamp, so zooming further at a limit neither redraws nor emits a
    // signal.
    if (std::abs(zoom - zoom_) < 1e-6) return;
    // Read before the tops change: afterwards the old scroll value could fall on another page.
    const int page = currentPage();
    zoom_ = zoom;
    // The cache is keyed by page alone, so images drawn at the old zoom would otherwise be shown
    // again.
    cache_.clear();
    layoutPages();
    showPage(page);
    viewport()->update();
    emit zoomChanged(zoom_);
}

void PageView::fitWidth() {
    const QSizeF mm = report_.pageSize(currentPage());
    setZoom((viewport()->width() - 2 * gap) / (mm.width() * logicalDpiX() / 25.4));
}

void PageView::fitPage() {
    const QSizeF mm = report_.pageSize(currentPage());
    const double ppm1 = logicalDpiX() / 25.4;
    setZoom(std::min((viewport()->width() - 2 * gap) / (mm.width() * ppm1),
                     (viewport()->height() - 2 * gap) / (mm.height() * ppm1)));
}

int PageView::currentPage() const {
    // The gap is added back because showPage() scrolls to a top less the gap. With tops 12 and
    // 1147, showing page 1 sets the value 1135; 1135 + 12 = 1147, upper_bound passes the equal
    // top, and the result is 1.
    const int y = verticalScrollBar()->value() + gap;
    const auto it = std::upper_bound(tops_.begin(), tops_.end(), y);
    return std::max(0, int(it - tops_.begin()) - 1);
}

void PageView::showPage(int page) {
    if (tops_.empty()) return;
    page = std::clamp(page, 0, int(tops_.size()) - 1);
    verticalScrollBar()->setValue(tops_[size_t(page)] - gap);
}

QRect PageView::pageRect(int page) const {
    const QSizeF mm = report_.pageSize(page);
    const double ppm = pixelsPerMm();
    const int w = int(mm.width() * ppm + 0.5), h = int(mm.height() * ppm + 0.5);
    // A page narrower than the viewport is centred; a wider one keeps the left gap and is moved by
    // the scroll bar.
    const int x = std::max(gap, (viewport()->width() - w) / 2) - horizontalScrollBar()->value();
    return QRect(x, tops_[size_t(page)] - verticalScrollBar()->value(), w, h);
}

// The reference points into the cache and holds only until that page is evicted or the cache is
// cleared, so use it at once. The front is the page used last.
const QImage& PageView::image(int page) {
    for (auto it = cache_.begin(); it != cache_.end(); ++it)
        if (it->first == page) {
            cache_.splice(cache_.begin(), cache_, it);
            return cache_.front().second;
        }
    const qreal ratio = devicePixelRatioF();
    const QSizeF mm = report_.pageSize(page);
    const double ppm = pixelsPerMm() * ratio;
    QImage img(int(mm.width() * ppm + 0.5), int(mm.height() * ppm + 0.5), QImage::Format_RGB32);
    // Point-sized fonts follow the resolution of the image, so it carries the zoom and the screen
    // ratio too.
    img.setDotsPerMeterX(int(logicalDpiX() * zoom_ * ratio / 0.0254));
    img.setDotsPerMeterY(int(logicalDpiY() * zoom_ * ratio / 0.0254));
    img.fill(Qt::white);
    {
        // The painter lives in its own block because it must be finished before the image is moved
        // into the cache.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        report_.paint(page, p, ppm);
    }
    // Set after painting, which works in device pixels; from here on the image counts as its
    // logical size.
    img.setDevicePixelRatio(ratio);
    cache_.emplace_front(page, std::move(img));
    if (cache_.size() > kept) cache_.pop_back();
    emit pageDrawn(page);
    return cache_.front().second;
}

void PageView::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    const QRect area = e->rect();
    p.fillRect(area, QColor(0x80, 0x80, 0x80));
    const int top = verticalScrollBar()->value();
    // The last page starting at or above the exposed area; the loop can stop at the first page
    // below it because the tops only grow.
    const int first =
        std::max(0, int(std::upper_bound(tops_.begin(), tops_.end(), top + area.top()) - tops_.begin()) - 1);
    for (int page = first; page < int(tops_.size()); ++page) {
        const QRect r = pageRect(page);
        if (r.top() > area.bottom()) break;
        if (!r.intersects(area)) continue;
        p.fillRect(r.translated(3, 3), QColor(0x50, 0x50, 0x50));
        p.drawImage(r.topLeft(), image(page));
    }
    // Scrolling and zooming both end in a repaint, so a change of page is noticed here.
    const int now = currentPage();
    if (now != lastPage_) {
        lastPage_ = now;
        emit pageChanged(now);
    }
}

void PageView::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    layoutPages();
}

void PageView::scrollContentsBy(int, int) {
    viewport()->update();
}

void PageView::keyPressEvent(QKeyEvent* e) {
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Home:
        showPage(0);
        return;
    case Qt::Key_End:
        showPage(int(tops_.size()) - 1);
        return;
    case Qt::Key_Plus:
        // Minus undoes Plus except at a limit: 7 goes to 8, then back to 6.4.
        setZoom(zoom_ * 1.25);
        return;
    case Qt::Key_Minus:
        setZoom(zoom_ / 1.25);
        return;
    case Qt::Key_PageDown:
        if (ctrl)
            showPage(currentPage() + 1);
        else
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return;
    case Qt::Key_PageUp:
        if (ctrl)
            showPage(currentPage() - 1);
        else
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(e);
    }
}

void PageView::wheelEvent(QWheelEvent* e) {
    if (e->modifiers() & Qt::ControlModifier) {
        setZoom(e->angleDelta().y() > 0 ? zoom_ * 1.25 : zoom_ / 1.25);
        return;
    }
    QAbstractScrollArea::wheelEvent(e);
}

} // namespace zop::ui
