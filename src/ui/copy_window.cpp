#include "ui/copy_window.h"

#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/errhand.h"
#include "core/error.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/document.h"
#include "ui/grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace zop::ui {

namespace col = zop::col;

CopySource::CopySource(store::Workspace& ws, const store::ViewDef& view)
    : lines_(&ws.openView(view).orderBy(QStringLiteral("sif_dok")))
    , article_(&ws.cursorOver(tables::arti).orderBy(QStringLiteral("sif_ar")).follow(*lines_, col::sif_ar)) {}

CopyWindow::CopyWindow(DocumentWindow& document, CopySource& source, const QString& name, const QString& own,
                       const QString& all, std::function<bool()> lineWindow)
    : QDialog(&document)
    , document_(document)
    , source_(source)
    , lineWindow_(std::move(lineWindow))
    , partner_(document.header().atEnd() ? QString() : document.header()[col::sif_pp]) {
    setObjectName(name);
    setModal(true);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    own_ = new QRadioButton(own);
    all_ = new QRadioButton(all);
    own_->setChecked(true);
    connect(own_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) choose(false);
    });
    connect(all_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) choose(true);
    });
    list_ = new Grid(source_.lines());
    list_->horizontalHeader()->hide();
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Enter on a row goes on to "V redu"; a double click closes the window, as "Prekliči".
    list_->onActivated = [this] { ok_->setFocus(); };
    connect(list_, &QAbstractItemView::doubleClicked, this, &QDialog::reject);
    ok_ = new QPushButton(QStringLiteral("V redu"));
    cancel_ = new QPushButton(QStringLiteral("Prekliči"));
    ok_->setObjectName(QStringLiteral("ok"));
    cancel_->setObjectName(QStringLiteral("cancel"));
    connect(ok_, &QPushButton::clicked, this, [this] { copy(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* options = new QHBoxLayout;
    options->addWidget(own_);
    options->addWidget(all_);
    options->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    setTabOrder(own_, all_);
    setTabOrder(all_, list_);
    setTabOrder(list_, ok_);
    setTabOrder(ok_, cancel_);
}

CopyWindow::~CopyWindow() = default;

void CopyWindow::listColumn(const QString& column, int characters) {
    Grid::Column c{QString(), column};
    c.characters = characters;
    list_->add(std::move(c));
}

QCheckBox& CopyWindow::tickBox(const QString& caption, std::function<bool()> whole) {
    tick_ = new QCheckBox(caption, this);
    tick_->setObjectName(QStringLiteral("tick"));
    whole_ = std::move(whole);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->insertWidget(layout->indexOf(list_) + 1, tick_);
    setTabOrder(list_, tick_);
    setTabOrder(tick_, ok_);
    return *tick_;
}

bool CopyWindow::run() {
    choose(false);
    int width = 0;
    for (int i = 0; i < list_->model()->columnCount(); ++i)
        width += list_->columnWidth(i);
    list_->setMinimumWidth(width + 24);
    // Shown and active before the focus goes into the list, which a hidden window would not keep.
    open();
    QApplication::setActiveWindow(this);
    list_->setFocus();
    exec();
    return copied_;
}

// Either option lists anew from the first line, the focus in the list.
void CopyWindow::choose(bool everyone) {
    store::Cursor& lines = source_.lines();
    lines.clearWhere();
    if (!everyone) lines.where(col::sif_pp, store::Condition::Eq, partner_);
    // The source stays with the document when this window has closed, and reads its lines again on
    // Save: its filter must not call a window that is gone.
    lines.where([alive = std::weak_ptr<CopyWindow*>(alive_), everyone](const store::Row& r) {
        const auto w = alive.lock();
        return !w || (*w)->listed(r, everyone);
    });
    list_->reload();
    if (list_->model()->rowCount() > 0) list_->selectRow(0);
    lines.first();
    list_->setFocus();
    // An arrow key on the options moves the focus after it has chosen: the list takes it back.
    QTimer::singleShot(0, list_, [this] { list_->setFocus(); });
}

namespace {

struct StepAside {
    explicit StepAside(QWindow* w)
        : window(w) {
        if (window) window->setFlag(Qt::WindowStaysOnTopHint, false);
    }
    ~StepAside() {
        if (window) window->setFlag(Qt::WindowStaysOnTopHint, true);
    }
    StepAside(const StepAside&) = delete;
    StepAside& operator=(const StepAside&) = delete;
    QPointer<QWindow> window;
};

} // namespace

// The line protocol of the document with the chosen line proposed; with nothing listed, an
// ordinary empty line. The source line changes only when the line window wrote the line.
void CopyWindow::copy() {
    if (tick_ && tick_->isChecked()) return copyWhole();
    // The line window comes up over this one, which stays on top only while the clerk works in it.
    const StepAside aside(windowHandle());
    store::Cursor& from = source_.lines();
    const bool chosen = list_->syncCursor();
    const std::int64_t at = chosen ? from.row().recno() : 0;
    try {
        copied_ = document_.addLine([&] {
            if (chosen) {
                const store::Row proposed = from.row();
                document_.lines().edit([&](store::Row& line) { propose(line, proposed); });
                beforeLineWindow();
            }
            if (!lineWindow_()) return false;
            if (chosen && from.goTo(at)) written(document_.lines().row());
            return true;
        });
    } catch (const Error& e) {
        copied_ = false;
        document_.refresh();
        ERRHAND(document_.prompter(), e);
    }
    accept();
}

} // namespace zop::ui

namespace zop::ui {

void CopyWindow::copyWhole() {
    list_->syncCursor();
    try {
        store::Workspace::Savepoint all = document_.workspace().savepoint();
        copied_ = whole_();
        all.release();
    } catch (const Error& e) {
        copied_ = false;
        ERRHAND(document_.prompter(), e);
    }
    document_.refresh();
    accept();
}

} // namespace zop::ui
