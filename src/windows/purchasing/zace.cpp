/*
 * Runs the opening-balance window as one editable list of lines, with the article and tax cursors
 * following the current line. Adding goes through the line window and deleting takes the stock
 * effect back; both end in refresh(), which recomputes the total. Starting an edit records the
 * business year, which the refusal check reads when saving. save() stores the workspace and undo()
 * drops its changes, and both then return to browsing. Printing and preview copy their rows from
 * the same list.
 */
#include "windows/purchasing/zace.h"

#include "books/numbers.h"
#include "books/purchasing/opening_balance.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/settings.h"
#include "books/station.h"
#include "books/stock/live_stock.h"
#include "core/errhand.h"
#include "core/error.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "store/installation.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/print_run.h"
#include "ui/review_grid.h"
#include "windows/purchasing/zacevnos.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zop::windows::purchasing {

namespace col = zop::col;

namespace {

// A click on the total box refreshes the window, and so the total.
class ClickRefreshes : public QObject {
public:
    // The box is the filter's parent, so Qt deletes the filter together with the box.
    ClickRefreshes(QWidget* box, Zace& window)
        : QObject(box)
        , window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // A filter sees the press even when the box is disabled, hence the check; returning false
        // lets the box handle the press as well.
        if (e->type() == QEvent::MouseButtonPress && static_cast<QWidget*>(watched)->isEnabled())
            window_.refresh();
        return false;
    }

private:
    Zace& window_;
};

} // namespace

Zace::Zace(books::Station& station)
    : ZopForm(station, QStringLiteral("zace")) {
    // Stored order: the lines as they were entered.
    lines_ = &workspace().open(tables::zacearti);
    // The cursors form a chain: moving the line moves the article, and the article's own tax code
    // moves the tax row. A tax code typed into the line alone does not select another tax row.
    article_ = &workspace().open(tables::arti).orderBy(QStringLiteral("sif_ar")).follow(*lines_, col::sif_ar);
    tax_ = &workspace().open(tables::davk).orderBy(QStringLiteral("sif_da")).follow(*article_, col::sif_da);
    // No header to move over: the moves, go-to and the toolbar's delete stay off (no active table).
    // The year transfer writes a new opening balance: an edit of the old one is not saved over it.
    workspace().refuseSaveWhen(
        [this] { return books::refusedAfterYearTransfer(workspace().connection(), year_); });

    grid_ = new ui::ReviewGrid(*lines_);
    grid_->setObjectName(QStringLiteral("zacearti"));
    // A typed cell changes the line alone, never its article; only while the list is being edited.
    auto editable = [this](ui::GridColumn& c) {
        c.editable = true;
        c.editableIn = [this](const store::Row&) { return editing(); };
    };
    editable(grid_->column(QStringLiteral("Šifra"), col::sif_ar));
    editable(grid_->column(QStringLiteral("Naziv"), col::naz_ar));
    editable(grid_->column(QStringLiteral("Količina"), col::kolicina));
    editable(grid_->column(QStringLiteral("Cena"), col::cena));
    editable(grid_->column(QStringLiteral("Znesek"), col::znesek));
    editable(grid_->column(QStringLiteral("Tarifna"), col::sif_da));
    editable(grid_->column(QStringLiteral("Prodajna cena"), col::pcena));
    editable(grid_->column(QStringLiteral("Marza"), col::marza));
    grid_->onEdited = [this](const QString&) { refresh(); };
    grid_->refresh();
    ui::keepOutOfStates(grid_); // browsable from the start; edited only in the edit state

    auto shown = std::make_shared<store::Value>(Decimal());
    // The binding reads total_ and its setter discards what it is given, so refresh() stays the
    // one place that changes the total.
    totalBox_ = &field<ui::NumberBox>(ui::Binding::of(
        store::Column{QStringLiteral("skupaj"), Kind::Numeric, 15, 2}, [] { return true; },
        [this] { return store::Value(total_); }, [](store::Value) {}));
    totalBox_->setObjectName(QStringLiteral("skupaj"));
    totalBox_->mask(QStringLiteral("999,999,999,999.99"));
    totalBox_->alwaysReadOnly();
    totalBox_->setFocusPolicy(Qt::NoFocus);
    totalBox_->setToolTip(QStringLiteral("Klikni za osvežitev"));
    totalBox_->setFixedWidth(ui::widthFor(totalBox_, 19));
    totalBox_->installEventFilter(new ClickRefreshes(totalBox_, *this));
    ui::keepOutOfStates(totalBox_);

    auto button = [this](const char* caption, const char* tip, std::function<void()> action) {
        auto* b = new QPushButton(QString::fromUtf8(caption));
        b->setObjectName(QString::fromUtf8(caption).remove('&'));
        b->setToolTip(QString::fromUtf8(tip));
        b->setAutoDefault(true);
        connect(b, &QPushButton::clicked, this, [this, action = std::move(action)] {
            // A click outside an edit does nothing. An Error from the action is reported here,
            // because an exception must not escape a Qt slot into the event loop.
            if (!editing()) return;
            try {
                action();
            } catch (const Error& e) {
                ERRHAND(prompter(), e);
            }
        });
        return b;
    };
    add_ = button("&Dodaj", "Dodaj vrstico", [this] { addLine([this] { return Zacevnos(*this).run(); }); });
    remove_ = button("&Briši", "Briši vrstico", [this] { deleteLine(); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(add_);
    bottom->addWidget(remove_);
    bottom->addStretch();
    auto* label = new QLabel(QStringLiteral("Znesek SKUPAJ"));
    label->setBuddy(totalBox_);
    bottom->addWidget(label);
    bottom->addWidget(totalBox_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottom);

    // The article and tax cursors follow this position, so it is set before the first refresh.
    lines_->first();
    refresh();
    opening(); // print, preview, New and Uredi: Undo comes with the first Save or Undo
}

void Zace::refresh() {
    setWindowTitle(QStringLiteral("Vnos začetnega stanja "));
    // Computed before the base refresh, so that a total box reloaded from its binding shows the
    // new sum and not the previous one.
    total_ = books::purchasing::openingBalanceTotal(*lines_,
                                                    books::totalDecimals(station().installation().poda()));
    ZopForm::refresh();
    grid_->refresh();
}

bool Zace::addLine(const std::function<bool()>& lineWindow) {
    // The refresh below runs whether the line was completed or given up; the caller learns which
    // from the result.
    const bool shrani = ui::addLineThrough(workspace(), *lines_, lineWindow);
    refresh();
    return shrani;
}

void Zace::deleteLine() {
    if (lines_->atEnd()) return;
    if (!prompter().yes(QStringLiteral("Brisanje"), QStringLiteral("Res želiš zbrisati ?"))) return;
    // The row is copied while the cursor still stands on it, since the stock is taken back from
    // its values.
    const store::Row line = lines_->row();
    // This must come before remove(): the article cursor follows the line, so afterwards it could
    // stand on another line's article. A line whose code matches no article is removed without
    // touching stock.
    if (!article_->atEnd()) article_->edit([&](store::Row& a) { books::stock::takeBack(a, line); });
    lines_->remove();
    // Removing the bottom line can leave the cursor past the end, so it steps back to the new last
    // one. An emptied list stays at its end, where the next delete returns at once.
    if (lines_->atEnd()) lines_->last();
    refresh();
}

void Zace::new_() {
    // Kept for the whole edit: the refusal check set in the constructor compares against the year
    // in which the edit began, not the one current at saving.
    year_ = books::businessYear(workspace().connection());
    distoolbar(); // no row and no number: the list itself is the document
    grid_->setEnabled(true);
    refresh();
    grid_->setFocus();
}

void Zace::uredi() {
    // With a single list and no header to create, a new entry and a change begin the same way.
    new_();
}

bool Zace::save() {
    // On failure the message is shown and browse() is not reached, so the edit stays open with its
    // changes.
    if (store::SaveResult r = workspace().save(books::purchasing::openingBalancePlan()); !r) {
        prompter().error(r.message());
        return false;
    }
    browse();
    return true;
}

bool Zace::undo() {
    workspace().undo();
    browse();
    return true;
}

void Zace::browse() {
    enatoolbar();
    grid_->setEnabled(false);
    // A save or undo may leave the cursor past the end; the first line is taken so that the grid
    // and the following cursors have a row, if there is one.
    if (lines_->atEnd()) lines_->first();
    refresh();
}

QString Zace::layout() const {
    return books::retailMode(station().installation().poda()) ? QStringLiteral("ZACE")
                                                              : QStringLiteral("ZACE2");
}

namespace {

// Copies the rows with their column layout, so an empty list still gives the report its columns.
books::PrintRows everyLine(store::Cursor& lines) {
    books::PrintRows rows{lines.layout(), {}};
    lines.forEach([&](const store::Row& r) { rows.rows.push_back(r); });
    return rows;
}

} // namespace

report::Report Zace::reportOf(const QString& name, report::Medium medium) {
    return ui::PrintRun::reportOf(station(), name, everyLine(*lines_), {}, {}, medium);
}

void Zace::print(bool onPaper) {
    // Paper and preview share this one run, so both show the same layout and rows.
    ui::PrintRun run(station(), layout(), everyLine(*lines_));
    if (onPaper)
        run.printWithDialog(this);
    else
        run.preview(this);
}

void Zace::tisk() {
    print(true);
}

void Zace::pregled() {
    print(false);
}

} // namespace zop::windows::purchasing
