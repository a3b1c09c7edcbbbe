#include "ui/line_window.h"

#include "books/schema/columns.h"
#include "core/errhand.h"
#include "core/error.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/document.h"
#include "ui/field.h"
#include "ui/lookup.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcutEvent>
#include <QVBoxLayout>

namespace zop::ui {

namespace col = zop::col;

namespace {

// Enter on a focused "Zapiši" writes, as Space does: the clerk's last Enter after the fields.
// (Not the dialog's default button: an Enter that a field refuses must not write the line.)
// Its access key writes at once too: Qt's animated click would wait a tenth of a second, and the
// keys typed meanwhile would still go into the line's fields and be written with it.
class EnterClicks : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(e)->isAmbiguous()) {
            static_cast<QPushButton*>(watched)->click();
            return true;
        }
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        static_cast<QPushButton*>(watched)->click();
        return true;
    }
};

} // namespace

bool addLineThrough(store::Workspace& workspace, store::Cursor& lines,
                    const std::function<bool()>& lineWindow) {
    store::Workspace::Savepoint line = workspace.savepoint();
    lines.append();
    const bool shrani = lineWindow();
    if (shrani)
        line.release();
    else
        line.rollback();
    return shrani;
}

LineWindow::LineWindow(LineHost& host, const QString& caption)
    : QDialog(&host.form())
    , host_(host) {
    setWindowTitle(caption);
    setModal(true);
    grid_ = new QGridLayout;
    zapisi_ = new QPushButton(QStringLiteral("Zapiši"));
    zapisi_->setAutoDefault(false);
    zapisi_->installEventFilter(new EnterClicks(zapisi_));
    connect(zapisi_, &QPushButton::clicked, this, [this] {
        // The field being typed in is left first, its rule run, as a key would leave it.
        if (QWidget* w = focusWidget())
            for (Field* f : fields_)
                if (f->widget() == w && !f->leave()) return;
        try {
            if (!zapisi()) return;
        } catch (const Error& e) {
            ERRHAND(form().prompter(), e);
            return;
        }
        shrani_ = true;
        accept();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(zapisi_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid_);
    layout->addStretch();
    layout->addLayout(buttons);
}

LineWindow::~LineWindow() = default;

DocumentWindow& LineWindow::document() const {
    return dynamic_cast<DocumentWindow&>(host_.form());
}

store::Cursor& LineWindow::line() const {
    return host_.lines();
}

store::Cursor& LineWindow::article() const {
    return host_.article();
}

bool LineWindow::run() {
    refresh();
    // Active at once, in and out: a scanner's keys typed ahead go to the window they were typed
    // for, not to one the line window blocks, while the window system catches up.
    before_ = QApplication::activeWindow();
    open();
    QApplication::setActiveWindow(this);
    exec();
    return shrani_;
}

void LineWindow::done(int result) {
    // The document is active again before this one hides, so that no key finds no window.
    if (before_) QApplication::setActiveWindow(before_);
    QDialog::done(result);
}

void LineWindow::refresh() {
    for (Field* f : fields_)
        f->load();
}

void LineWindow::adopt(Field& f) {
    fields_.push_back(&f);
    f.tellThrough(form().prompter());
}

Lookup& LineWindow::articleFields(int column, std::function<bool()> chosen) {
    auto* code = new Lookup(form().station(), books::CodeList::Articles, form().workspace(),
                            Binding::column(line(), col::sif_ar));
    adopt(code->box());
    code->onRefresh([this] { refresh(); });
    code->valid([this, chosen = std::move(chosen)](const books::Hit& hit) {
        if (hit.how == books::Hit::NotFound) return true;
        // The line's article is the row the lookup found, so that what `chosen` reads of it is that
        // row: for a scale label the weighed article, which the label's whole code names none of.
        const QString typed = line()[col::sif_ar], found = hit.table[col::sif_ar].trimmed();
        auto code = [this](const QString& c) { line().edit([&](store::Row& r) { r.set(col::sif_ar, c); }); };
        if (typed != found) code(found);
        if (chosen()) return true;
        if (typed != found) code(typed); // refused: the code stays as typed
        return false;
    });
    entry(column, QStringLiteral("Šifra"), *code);
    auto& name = field<TextBox>(Binding::column(line(), col::naz_ar));
    name.setFixedWidth(widthFor(&name, 31));
    entry(column, QStringLiteral("Naziv"), name);
    code_ = code;
    return *code;
}

bool LineWindow::hasArticleCode(const QString& missing) {
    if (!line()[col::sif_ar].trimmed().isEmpty()) return true;
    form().prompter().error(missing);
    code_->setFocus();
    return false;
}

namespace {

// Characters a number takes as its mask shows it: groups, point and decimals.
int characters(const NumberMask& m) {
    return m.integerDigits + (m.groups ? (m.integerDigits - 1) / 3 : 0) +
           (m.decimals > 0 ? m.decimals + 1 : 0);
}

} // namespace

NumberBox& LineWindow::number(int column, const QString& caption, Binding binding, const QString& mask,
                              const QString& after) {
    auto& box = field<NumberBox>(std::move(binding));
    if (!mask.isEmpty()) box.mask(mask);
    box.setFixedWidth(widthFor(&box, characters(box.numberMask()) + 1));
    entry(column, caption, box, after);
    return box;
}

NumberBox& LineWindow::display(int column, const QString& caption, Binding binding, const QString& mask,
                               const QString& after) {
    NumberBox& box = number(column, caption, std::move(binding), mask, after);
    box.alwaysReadOnly();
    box.setFocusPolicy(Qt::NoFocus);
    return box;
}

QWidget* LineWindow::fieldOf(const QString& name) const {
    for (Field* f : fields_)
        if (f->binding().name() == name) return f->widget();
    return nullptr;
}

QWidget* LineWindow::captionOf(const QWidget& field) const {
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == &field) return l;
    return nullptr;
}

void LineWindow::leaveOut(const QString& name) {
    QWidget* f = fieldOf(name);
    if (!f) return;
    f->hide();
    if (QWidget* c = captionOf(*f)) c->hide();
}

void LineWindow::recaption(const QString& name, const QString& to) {
    if (QWidget* f = fieldOf(name))
        if (auto* c = qobject_cast<QLabel*>(captionOf(*f))) c->setText(to);
}

void LineWindow::heading(int column, const QString& text) {
    auto* label = new QLabel(text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    grid_->addWidget(label, freeRow(column), column * 3, 1, 3);
}

// Each column of fields fills its own rows from the top.
int LineWindow::freeRow(int column) const {
    int at = 0;
    while (grid_->itemAtPosition(at, column * 3 + 1) || grid_->itemAtPosition(at, column * 3))
        ++at;
    return at;
}

QWidget& LineWindow::entry(int column, const QString& caption, QWidget& field, const QString& after) {
    const int at = freeRow(column);
    auto* label = new QLabel(caption);
    label->setBuddy(&field);
    grid_->addWidget(label, at, column * 3);
    if (after.isEmpty()) {
        grid_->addWidget(&field, at, column * 3 + 1);
        return field;
    }
    // The unit follows its box, whatever the width of the boxes above and below.
    auto* both = new QHBoxLayout;
    both->setContentsMargins(0, 0, 0, 0);
    both->addWidget(&field);
    both->addWidget(new QLabel(after));
    both->addStretch();
    grid_->addLayout(both, at, column * 3 + 1);
    return field;
}

} // namespace zop::ui
