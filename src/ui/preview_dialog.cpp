/*
 * Shows a report in a preview window and sends it to a printer, directly or from that window. The
 * dialog keeps its page box and zoom list in step with the PageView in both directions, blocking
 * signals where an update would echo back. Printing goes through printWithDialog(), which starts
 * on the printer remembered by choosePrinter() and asks before any page is printed. Errors raised
 * while printing from the preview are shown through the Prompter.
 */
#include "core/error.h"
#include "core/prompt.h"
#include "report/output.h"
#include "ui/preview.h"
#include "ui/preview_print.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <utility>

namespace zop::ui {

namespace {

constexpr double zooms[] = {0.5, 0.75, 1, 1.25, 1.5, 2, 3, 4};

// Adding 0.5 before the cut rounds to the nearest percent: 1.5625 gives 156.75 and so "156 %".
// showZoom() looks entries up by this text, so the list and the lookup must both use it.
QString percent(double zoom) {
    return QStringLiteral("%1 %").arg(int(zoom * 100 + 0.5));
}

} // namespace

namespace {
// The caller's `printer` is changed in place by whichever dialog runs; false means it was
// cancelled and nothing should be printed.
bool askPrinter(const PrintDialog& printDialog, QPrinter& printer, QWidget* parent) {
    if (printDialog) return printDialog(printer, parent);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Tiskanje"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}
} // namespace

// The report and the prompter are held by reference and must outlive the dialog.
PreviewDialog::PreviewDialog(const report::Report& report, Prompter& prompter, PrintDialog printDialog,
                             QWidget* parent)
    : QDialog(parent)
    , report_(report)
    , prompter_(prompter)
    , printDialog_(std::move(printDialog)) {
    // A layout without a title is named after its file, without folder and extension.
    const QString title =
        report.layout().title.isEmpty() ? QFileInfo(report.layout().path).baseName() : report.layout().title;
    setWindowTitle(QStringLiteral("Pregled – %1").arg(title));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    auto* bar = new QToolBar(this);
    view_ = new PageView(report, this);
    page_ = new QSpinBox(this);
    page_->setObjectName(QStringLiteral("stran"));
    // A report without pages still gets the valid range 1 to 1.
    page_->setRange(1, std::max(1, report.pageCount()));
    page_->setAccelerated(true);
    of_ = new QLabel(QStringLiteral(" / %1 ").arg(report.pageCount()), this);
    zoom_ = new QComboBox(this);
    zoom_->setObjectName(QStringLiteral("povecava"));
    zoom_->addItem(QStringLiteral("Cela širina"));
    zoom_->addItem(QStringLiteral("Cela stran"));
    for (double z : zooms)
        zoom_->addItem(percent(z), z);

    // `act` captures locals by reference and is used only within this constructor; the slots
    // passed to it outlive it and capture just `this`.
    auto act = [&](const QString& text, const QKeySequence& key, auto slot) {
        QAction* a = bar->addAction(text, this, slot);
        a->setShortcut(key);
        a->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
        return a;
    };
    act(QStringLiteral("Prva"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { view_->showPage(0); });
    act(QStringLiteral("Prejšnja"), QKeySequence(Qt::CTRL | Qt::Key_PageUp),
        [this] { view_->showPage(view_->currentPage() - 1); });
    bar->addWidget(new QLabel(QStringLiteral(" Stran "), this));
    bar->addWidget(page_);
    bar->addWidget(of_);
    act(QStringLiteral("Naslednja"), QKeySequence(Qt::CTRL | Qt::Key_PageDown),
        [this] { view_->showPage(view_->currentPage() + 1); });
    act(QStringLiteral("Zadnja"), QKeySequence(Qt::CTRL | Qt::Key_End),
        [this] { view_->showPage(report_.pageCount() - 1); });
    bar->addSeparator();
    // Zoom steps multiply, so a step out undoes a step in. Two steps in from 1 give 1.5625, a
    // value that is not in the list and that showZoom() has to handle.
    act(QStringLiteral("Pomanjšaj"), QKeySequence::ZoomOut, [this] { view_->setZoom(view_->zoom() / 1.25); });
    bar->addWidget(zoom_);
    act(QStringLiteral("Povečaj"), QKeySequence::ZoomIn, [this] { view_->setZoom(view_->zoom() * 1.25); });
    bar->addSeparator();
    act(QStringLiteral("Natisni"), QKeySequence::Print, [this] { print(); });
    act(QStringLiteral("Zapri"), QKeySequence(Qt::Key_Escape), [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(view_, 1);

    // Pages count from 0 in the view and from 1 in the box. Without the blocker, setValue() would
    // call showPage() and pull the view to the top of the page while the user is scrolling.
    connect(view_, &PageView::pageChanged, this, [this](int p) {
        const QSignalBlocker block(page_);
        page_->setValue(p + 1);
    });
    connect(page_, &QSpinBox::valueChanged, this, [this](int p) { view_->showPage(p - 1); });
    connect(view_, &PageView::zoomChanged, this, &PreviewDialog::showZoom);
    // `activated` fires only for a choice by the user, so showZoom() changing the index does not
    // set the zoom again. Entries 0 and 1 are the two fits and carry no data; the others hold
    // their factor.
    connect(zoom_, &QComboBox::activated, this, [this](int i) {
        if (i == 0)
            view_->fitWidth();
        else if (i == 1)
            view_->fitPage();
        else
            view_->setZoom(zoom_->itemData(i).toDouble());
    });

    // The fixed size stands in when there is no primary screen; the window then becomes 1024 by
    // 691 with integer division.
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1366, 768);
    resize(screen.width() * 3 / 4, screen.height() * 9 / 10);
    // The view's starting zoom was set before the signal was connected, so the box is filled by
    // hand.
    showZoom(view_->zoom());
    view_->setFocus();
}

void PreviewDialog::showZoom(double zoom) {
    const QSignalBlocker block(zoom_);
    // A match on the rounded text is enough: a fitted zoom of 1.004 selects "100 %".
    const int i = zoom_->findText(percent(zoom));
    if (i >= 0) {
        zoom_->setCurrentIndex(i);
    } else {
        zoom_->setEditable(false);
        zoom_->setItemText(0, QStringLiteral("Cela širina"));
        // With no entry selected the box shows its placeholder, which is how a zoom outside the
        // list appears.
        zoom_->setCurrentIndex(-1);
        zoom_->setPlaceholderText(percent(zoom));
    }
}

// The error is caught here so that it does not travel out of a slot into Qt's event loop. A
// cancelled print dialog is no error, and the preview stays open in either case.
void PreviewDialog::print() {
    try {
        printWithDialog(report_, printDialog_, this);
    } catch (const Error& e) {
        prompter_.error(e.message());
    }
}

void preview(const report::Report& report, Prompter& prompter, const PrintDialog& printDialog,
             QWidget* parent) {
    PreviewDialog dialog(report, prompter, printDialog, parent);
    dialog.exec();
}

namespace {
// One name for the whole process, gone when it ends. It is returned by reference so that
// choosePrinter() can assign it; empty means none was chosen and QPrinter keeps its default.
QString& chosenPrinter() {
    static QString name;
    return name;
}
} // namespace

void choosePrinter(const PrintDialog& printDialog, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    if (!chosenPrinter().isEmpty()) printer.setPrinterName(chosenPrinter());
    // Only a native printer is remembered; after a choice to print to a PDF file the earlier name
    // stays.
    if (askPrinter(printDialog, printer, parent) && printer.outputFormat() == QPrinter::NativeFormat)
        chosenPrinter() = printer.printerName();
}

bool printWithDialog(const report::Report& report, const PrintDialog& printDialog, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    if (!chosenPrinter().isEmpty()) printer.setPrinterName(chosenPrinter());
    // The report's setup is applied after the printer is named and before the dialog opens, so the
    // user sees it there and changes made in the dialog have the last word. A printer picked in
    // this dialog serves this print only.
    report::setUp(printer, report);
    if (!askPrinter(printDialog, printer, parent)) return false;
    report::print(report, printer);
    return true;
}

// The finder keeps a reference to `prompter`, which must outlive it, while the title and start
// folder are copied. With no folders, value(0) gives an empty start instead of failing. A
// cancelled dialog and an empty answer both come back as nullopt.
report::Finder layoutFinder(const QStringList& folders, Prompter& prompter, const QString& title) {
    report::Finder f(folders);
    f.ask = [&prompter, start = folders.value(0), title](const QString& name) -> std::optional<QString> {
        Prompt p;
        p.kind = Prompt::OpenFile;
        p.title = title.isEmpty() ? QStringLiteral("Iščem %1.frx").arg(name) : title;
        p.filter = QStringLiteral("Poročila (*.frx)");
        p.start = start;
        const Reply r = prompter.ask(p);
        if (!r || r.value.isEmpty()) return std::nullopt;
        return r.value;
    };
    return f;
}

} // namespace zop::ui
