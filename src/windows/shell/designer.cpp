/*
 * Edits a layout's text and redraws its pages from that text. A text change starts a single-shot
 * timer, whose timeout calls `rerun()`: it parses the text, joins it with sample rows and hands
 * the new report to `showPages()`, or the error to `showFault()`. Saving and previewing first run
 * a pending change, so they work with the result for the current text. The page view draws from
 * `report_`, so a view has to be deleted before its report, both on replacement and at the end.
 */
#include "windows/shell/designer.h"

#include "books/printing/sample_run.h"
#include "books/station.h"
#include "core/error.h"
#include "report/layout.h"
#include "report/report.h"
#include "store/installation.h"
#include "ui/code_editor.h"
#include "ui/preview.h"
#include "ui/preview_print.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSaveFile>
#include <QSplitter>
#include <QVBoxLayout>

namespace zop::windows::shell {

namespace {

// What a file that is not there yet starts as.
const char* const newReport = R"(title = "Novo poročilo"
include = "glava"
source = "arti"
columns = [
  { title = "Šifra", value = "sif_ar" },
  { title = "Naziv", value = "naz_ar" },
  { title = "Zaloga", value = "sta_ar", total = true },
]
)";
const char* const newLabels = R"(title = "Nalepke"
source = "nalepke"
page = { size = "A4", margins = 0 }
labels = { across = 3, down = 8, width = 70, height = 37.125, padding = 3 }
detail = [
  { text = "{naz_ar}", bold = true },
  { text = "{num(mpcena_ar, 2)} SIT", align = "right" },
  { barcode = "sif_ar", height = 16, align = "center" },
]
)";

QString caption(Designer::Kind kind) {
    return kind == Designer::Kind::Report ? QStringLiteral("Poročila") : QStringLiteral("Nalepke");
}

// An absolute path can be formed for a file that is not there yet, whereas `canonicalFilePath()`
// would give an empty string for it. Links are not resolved, so the comparison in `rerun()` is
// between spellings.
QString canonical(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

Designer::Designer(books::Station& station, Kind kind, const QString& path, QWidget* parent)
    : QWidget(parent)
    , station_(station)
    , kind_(kind)
    , path_(path) {
    setObjectName(kind == Kind::Report ? QStringLiteral("oblikovalnik_porocil")
                                       : QStringLiteral("oblikovalnik_nalepk"));
    // Qt shows the `[*]` as a modification mark while `windowModified` is set and hides it
    // otherwise.
    setWindowTitle(QStringLiteral("%1 – %2[*]").arg(caption(kind), QFileInfo(path).fileName()));
    // The starter text stands only if the path does not exist; an existing file replaces it, even
    // when that file is empty.
    QByteArray text = kind == Kind::Report ? newReport : newLabels;
    if (QFileInfo::exists(path)) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw Error(ErrorCode::File,
                        QStringLiteral("Datoteke %1 ni mogoče brati: %2").arg(path, f.errorString()),
                        QStringLiteral("Odpiranje poročila"));
        text = f.readAll();
    }
    // With no databases `sample_` stays null, and `rerun()` then builds the report from an input
    // without rows.
    if (station.hasDatabases())
        sample_ = std::make_unique<books::printing::SampleRun>(station.installation(), station.dataFolder(),
                                                               station.connection(), station.today());

    text_ = new ui::CodeEditor;
    text_->setObjectName(QStringLiteral("besedilo"));
    text_->setPlainText(QString::fromUtf8(text));
    // A new layout counts as modified from the start, so closing it untouched still asks whether
    // to save it.
    text_->document()->setModified(!QFileInfo::exists(path));
    fault_ = new QLabel;
    fault_->setObjectName(QStringLiteral("napaka"));
    fault_->setWordWrap(true);
    fault_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fault_->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold"));
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(text_, 1);
    leftLayout->addWidget(fault_);

    auto* right = new QWidget;
    pages_ = new QVBoxLayout(right);
    pages_->setContentsMargins(0, 0, 0, 0);
    placeholder_ = new QLabel(QStringLiteral("Tu bo predogled, ko se poročilo prvič izide."));
    placeholder_->setAlignment(Qt::AlignCenter);
    pages_->addWidget(placeholder_, 1);
    rows_ = new QLabel;
    rows_->setObjectName(QStringLiteral("vzorec"));
    pages_->addWidget(rows_);

    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split);

    timer_.setSingleShot(true);
    timer_.setInterval(pause);
    connect(&timer_, &QTimer::timeout, this, &Designer::rerun);
    // Each change restarts the countdown: with changes at 0 ms and 300 ms the layout runs once, at
    // about 700 ms. The text was set before this connection was made, so loading it does not start
    // the timer.
    connect(text_, &QPlainTextEdit::textChanged, this, [this] { timer_.start(); });
    connect(text_->document(), &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
    // The modified state was set before the signal was connected, so it is copied to the window
    // once by hand.
    setWindowModified(text_->document()->isModified());
    buildMenus();
    resize(1240, 760);
    // The first run goes directly, not by the timer. It writes to the labels and swaps out the
    // placeholder, so it has to come after all of them exist.
    rerun();
    setFocusProxy(text_);
}

Designer::~Designer() {
    // Members are destroyed before the `QWidget` base deletes its children; left to the base, the
    // view would outlive `report_`.
    delete view_; // before the report it draws
    view_ = nullptr;
    // The menus were created without a parent, so the designer has to delete them itself.
    qDeleteAll(menus_);
}

void Designer::buildMenus() {
    QMenu* file = new QMenu(QStringLiteral("&Datoteka"));
    file->setObjectName(QStringLiteral("Datoteka"));
    QAction* save = file->addAction(QStringLiteral("&Shrani"), this, [this] { this->save(); });
    save->setObjectName(QStringLiteral("shrani"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addAction(QStringLiteral("&Pregled"), this, &Designer::showPreview)
        ->setObjectName(QStringLiteral("pregled"));
    file->addSeparator();
    file->addAction(QStringLiteral("&Zapri"), this, &QWidget::close)->setObjectName(QStringLiteral("zapri"));

    QMenu* edit = new QMenu(QStringLiteral("&Urejanje"));
    edit->setObjectName(QStringLiteral("Urejanje"));
    // The keys are the editor's own; the entries only show them, so that no key is bound twice.
    auto item = [&](const char* text, const char* key, auto slot) {
        // Text after a tab appears in the menu's shortcut column without binding a key.
        QAction* a = edit->addAction(QString::fromUtf8(text) +
                                     (key ? QStringLiteral("\t") + QLatin1String(key) : QString()));
        connect(a, &QAction::triggered, text_, slot);
        return a;
    };
    item("&Razveljavi", "Ctrl+Z", &QPlainTextEdit::undo);
    item("&Uveljavi", "Ctrl+Y", &QPlainTextEdit::redo);
    edit->addSeparator();
    item("&Izreži", "Ctrl+X", &QPlainTextEdit::cut);
    item("&Kopiraj", "Ctrl+C", &QPlainTextEdit::copy);
    item("&Prilepi", "Ctrl+V", &QPlainTextEdit::paste);
    edit->addSeparator();
    item("Izberi &vse", "Ctrl+A", &QPlainTextEdit::selectAll);
    edit->addSeparator();
    QAction* toFault = edit->addAction(QStringLiteral("Na vrstico &napake"));
    toFault->setObjectName(QStringLiteral("na_napako"));
    connect(toFault, &QAction::triggered, this, [this] { text_->goToLine(text_->markedLine()); });
    // The marked line changes with each run, so the entry is enabled or disabled just before the
    // menu opens; 0 stands for no marked line.
    connect(edit, &QMenu::aboutToShow, this,
            [this, toFault] { toFault->setEnabled(text_->markedLine() > 0); });
    menus_ = {file, edit};
}

// Everything that can throw while parsing, sampling or building the report comes before
// `showPages()`. An error there leaves the previous view and report untouched and changes only the
// fault text and the marked line.
void Designer::rerun() {
    // Direct calls from `save()` and `showPreview()` can come while the timer is counting;
    // stopping it avoids a second run of the same text.
    timer_.stop();
    try {
        const store::Installation& inst = station_.installation();
        const report::Finder finder(
            {station_.dataFolder(), inst.folder(), inst.resolve(QStringLiteral("common"))});
        std::unique_ptr<report::Definition> def =
            report::parseLayout(text_->toPlainText().toUtf8(), path_, finder);
        report::Input in;
        if (sample_) in = sample_->input(*def, kind_ == Kind::Labels ? QStringLiteral("nalepke") : QString());
        // The layout and row count are taken now because `in` is moved into the report below,
        // while the label is written after that.
        const store::LayoutPtr columns = in.rows ? in.rows->layout() : nullptr;
        const qint64 count = in.rows ? in.rows->size() : 0;
        auto next = std::make_unique<report::Report>(std::move(def), std::move(in));
        showPages(std::move(next));
        rows_->setText(
            columns ? QStringLiteral("Vzorec: %1 vrstic iz %2").arg(count).arg(columns->table())
                    : QStringLiteral("Poročilo ne pove, nad čim teče (source): vzorec je brez vrstic."));
        showFault({}, 0);
    } catch (const report::LayoutFault& f) {
        showFault(f.message(), canonical(f.at().file) == canonical(path_) ? f.at().line : 0);
    } catch (const Error& e) {
        showFault(e.message(), 0);
    }
}

void Designer::showPages(std::unique_ptr<report::Report> next) {
    // Page and zoom are read from the old view before it is deleted. A zoom of 0 means there was
    // none, which selects the fit-to-width branch below.
    const int page = view_ ? view_->currentPage() : 0;
    const double zoom = view_ ? view_->zoom() : 0;
    // The view refers to the report object itself; moving the `unique_ptr` later changes its owner
    // but not its address.
    auto* view = new ui::PageView(*next, this);
    view->setObjectName(QStringLiteral("strani"));
    // The layout hands back the item that held the old widget: it is ours to delete.
    if (view_) {
        delete pages_->replaceWidget(view_, view);
        delete view_;
    } else {
        delete pages_->replaceWidget(placeholder_, view);
        delete placeholder_;
        placeholder_ = nullptr;
    }
    view_ = view;
    // The assignment destroys the previous report, so the view that drew it must be gone by now.
    report_ = std::move(next);
    if (zoom > 0) {
        view_->setZoom(zoom);
        // The new report may be shorter: from page index 5 with 3 pages left, this shows index 2.
        view_->showPage(std::min(page, report_->pageCount() - 1));
    } else {
        // The first pages as wide as the room they get, once the splitter has given it.
        QTimer::singleShot(0, view_, [v = view_] { v->fitWidth(); });
    }
}

void Designer::showFault(const QString& message, int line) {
    fault_->setText(message);
    text_->markLine(line);
}

// An empty fault label means the last run succeeded, so a pending change is run before the label
// is read. With a fault the user decides; refusing returns false just as a failed write does, and
// `closeEvent()` relies on that to keep the window open.
bool Designer::save() {
    if (timer_.isActive()) rerun();
    if (!fault_->text().isEmpty() &&
        !station_.prompter().yes(
            caption(kind_),
            QStringLiteral("V datoteki %1 je napaka, zato se ne bo izpisala:\n%2\n\nJo vseeno shranim?")
                .arg(QFileInfo(path_).fileName(), fault_->text())))
        return false;
    const QByteArray bytes = text_->toPlainText().toUtf8();
    QSaveFile f(path_);
    // The order matters: `commit()` is reached only after the whole text was accepted, and a short
    // write counts as a failure. Leaving without a commit discards the temporary file.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        station_.prompter().error(
            QStringLiteral("Datoteke %1 ni mogoče shraniti (%2); ostala je, kakršna je bila.")
                .arg(path_, f.errorString()));
        return false;
    }
    // This also clears the window's modification mark, through the document's
    // `modificationChanged` signal.
    text_->document()->setModified(false);
    return true;
}

void Designer::showPreview() {
    if (timer_.isActive()) rerun();
    // After a faulty run `report_` is still the last good one, so the preview shows those pages;
    // before the first good run nothing opens.
    if (report_) ui::preview(*report_, station_.prompter(), station_.printDialog, this);
}

void Designer::closeEvent(QCloseEvent* e) {
    if (text_->document()->isModified()) {
        const Answer a =
            station_.prompter().message(caption(kind_),
                                        QStringLiteral("V datoteki %1 so neshranjene spremembe. Jih shranim?")
                                            .arg(QFileInfo(path_).fileName()),
                                        Buttons::YesNoCancel, Answer::Yes, Icon::Question);
        // Cancel keeps the window open, and so does Yes when the save fails or is declined, so the
        // text is not lost. No falls through and closes without saving.
        if (a == Answer::Cancel || (a == Answer::Yes && !save())) return e->ignore();
    }
    e->accept();
}

// The file question has just closed, and the window it came from takes the focus back as the
// system hands it over; the text is where the typing goes.
void Designer::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The zero timer delays this until control is back in the event loop, after the pending focus
    // changes.
    QTimer::singleShot(0, this, [this] {
        activateWindow(); // where no window manager gives the main window back, its keys would not act
        // The parent is a sub-window only when the designer sits in an MDI area; otherwise the
        // cast gives null and this step is skipped.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
        text_->setFocus();
    });
}

Designer* openDesigner(books::Station& station, Designer::Kind kind) {
    Prompt p;
    p.kind = Prompt::OpenFile;
    p.title = caption(kind);
    p.text =
        kind == Designer::Kind::Report ? QStringLiteral("Izberi poročilo") : QStringLiteral("Izberi nalepke");
    p.filter = kind == Designer::Kind::Report ? QStringLiteral("Poročila (*.frx)")
                                              : QStringLiteral("Nalepke (*.frx)");
    p.start = station.installation().resolve(QStringLiteral("common"));
    const QString path = station.prompter().ask(p).value;
    if (path.isEmpty()) return nullptr;
    try {
        // No parent is passed, so the caller has to give the widget an owner. If the constructor
        // throws, `new` releases the memory itself.
        return new Designer(station, kind, path);
    } catch (const Error& e) {
        station.prompter().error(e.message());
        return nullptr;
    }
}

} // namespace zop::windows::shell
