/*
 * Lets the user browse partners, the shown partner's documents and the lines of the document under
 * the cursor. Each lower cursor follows the one above it, so moving the partner cursor and calling
 * refresh() brings both grids along; a code left in the lookup takes that path through
 * moveToTyped(). Payment cells opened by payments() are saved as they are left. A Print pairs a
 * layout with a function that gives its rows, and run() and reportOf() hand both to PrintRun
 * together with input().
 */
#include "ui/partner_review.h"

#include "books/printing/row_sources.h"
#include "books/report_filter.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "core/error.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/binding.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/lookup.h"
#include "ui/print_run.h"
#include "ui/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zop::ui {

namespace col = zop::col;

PartnerReview::PartnerReview(books::Station& station, const QString& name, const TableDef& documents,
                             const TableDef& lines, const QString& linesKey)
    : ZopForm(station, name)
    , nekaj_(std::make_shared<store::Value>(QString())) {
    // The order of opening matters: documents follow the partner cursor and lines follow the
    // documents cursor, so each leader must exist first.
    partner_ = &workspace().open(tables::part).orderBy(QStringLiteral("naz_pp"));
    documents_ =
        &workspace().open(documents).orderBy(QStringLiteral("sif_pp")).follow(*partner_, col::sif_pp);
    lines_ =
        &workspace().open(lines).orderBy(linesKey).follow(*documents_, QStringLiteral("sif_dok"), linesKey);
    setActiveTable(*partner_);
    // A review has no edit state: its grids, lookup and buttons stay usable throughout.
    keepOutOfStates(this);

    // The lookup is bound to a value in memory, not to a column, so typing a code alters no
    // partner; moveToTyped() then moves the cursor.
    code_ = &isci_pp(*this, Binding::text(nekaj_, 10));
    code_->onRefresh([this] { moveToTyped(); });
    auto& naz = field<TextBox>(Binding::column(*partner_, col::naz_pp));
    naz.alwaysReadOnly();
    keepReadable(naz); // disabled, and read at a glance
    naz.setFocusPolicy(Qt::NoFocus);
    naz.setFixedWidth(widthFor(&naz, 41));
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Partner"));
    label->setBuddy(&code_->box());
    top->addWidget(label);
    top->addWidget(code_);
    top->addWidget(&naz);
    top->addStretch();

    documentGrid_ = new Grid(*documents_);
    lineGrid_ = new Grid(*lines_);
    lineGrid_->setFocusPolicy(Qt::ClickFocus);
    // The lines follow the document under the cursor as it moves.
    connect(documentGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // The documents cursor must reach the grid's row before the lines are read, since lines_
        // follows that cursor and not the grid.
        if (documentGrid_->syncCursor()) lineGrid_->reload();
    });
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(documentGrid_, 3);
    all->addWidget(lineGrid_, 2);
    all->addLayout(buttons_);
    partner_->first();
    // An override in a derived class cannot run from this constructor, and the qualified name
    // makes that plain.
    PartnerReview::refresh();
}

PartnerReview::~PartnerReview() = default;

QPushButton& PartnerReview::button(const QString& caption) const {
    // Searches by object name, which printButton() sets to the caption, so the caption must be one
    // that has a button.
    return *findChild<QPushButton*>(caption);
}

void PartnerReview::showsPartnerCode(bool on) {
    showsCode_ = on;
    // Emptied here because refresh() no longer writes the field once showsCode_ is off.
    if (!on) *nekaj_ = QString();
    PartnerReview::refresh();
}

void PartnerReview::refresh() {
    if (showsCode_) *nekaj_ = partner_->atEnd() ? QString() : partner_->row()[col::sif_pp];
    ZopForm::refresh();
    // Top down: the documents are read for the current partner, the cursor is set on the grid's
    // row, and only then can the lines be read for it.
    documentGrid_->reload();
    documentGrid_->syncCursor();
    lineGrid_->reload();
}

bool PartnerReview::supplies(Op op) const {
    switch (op) {
    case Op::Tisk:
        return print_.has_value();
    case Op::Pregled:
        return print_.has_value() && preview_;
    case Op::First:
    case Op::Previous:
    case Op::Next:
    case Op::Last:
    case Op::GoTo:
        return ZopForm::supplies(op);
    default:
        return false; // no New, Uredi, Save, Undo or Delete: the toolbar shows them off
    }
}

// The code left in the lookup: its partner, or none when the list has no such code.
void PartnerReview::moveToTyped() {
    // The partner moves only if the lookup's cursor stands on exactly the typed code, both
    // trimmed. A blank or unknown code sends the partner cursor to its end, and refresh() then
    // shows the grids without a partner.
    const QString typed = code_->code().trimmed();
    store::Cursor& found = code_->table();
    if (!typed.isEmpty() && !found.atEnd() && found.row()[col::sif_pp].trimmed() == typed)
        partner_->goTo(found.row().recno());
    else
        partner_->toEnd();
    refresh();
}

void PartnerReview::payments(const QString& dateColumn, const QString& amountColumn,
                             const QStringList& coloured) {
    // A name without a grid column is passed over, so the columns must be in the grid before this
    // call.
    for (const QString& c : {dateColumn, amountColumn})
        if (Grid::Column* column = documentGrid_->columnOf(c)) {
            column->editable = true;
            column->edited = [this] { writePayment(); };
        }
    // A payment is typed straight into its cell, as into a form's field.
    documentGrid_->setEditTriggers(documentGrid_->editTriggers() | QAbstractItemView::AnyKeyPressed);
    // Both places are looked up once and captured by value, as the colour function runs long after
    // this method has returned.
    const int amount = documents_->layout()->indexOf(amountColumn);
    const int total = documents_->layout()->indexOf(QStringLiteral("znesek"));
    for (const QString& header : coloured)
        if (Grid::Column* column = documentGrid_->columnOf(header))
            column->background = [amount, total](const store::Row& r) {
                // Paid means exactly equal: a total of 100 with 100 paid is grey, while 99.99 or
                // 100.01 paid is blue.
                const bool paid = std::get<Decimal>(r.value(total)) == std::get<Decimal>(r.value(amount));
                return paid ? QColor(192, 192, 192) : QColor(0, 128, 255);
            };
}

// A payment goes to the store as soon as its cell is left; one that another station's write
// refuses is told and taken back.
void PartnerReview::writePayment() {
    if (store::SaveResult r = workspace().save(); !r) {
        prompter().error(r.message());
        workspace().undo();
        // The store's values, read once the cell's editor has closed: a reset under a committing
        // editor would lose its keys.
        QTimer::singleShot(0, documentGrid_, [grid = documentGrid_] { grid->reload(); });
    }
}

Grid& PartnerReview::articleColumns() const {
    lineGrid_->column(QStringLiteral("Šifra"), col::sif_ar);
    lineGrid_->column(QStringLiteral("Naziv"), col::naz_ar, 24);
    lineGrid_->column(QStringLiteral("Količina"), col::kolicina);
    return *lineGrid_;
}

books::PrintRows PartnerReview::documentLines() const {
    books::PrintRows rows{lines_->layout(), {}};
    // Without a current document the rows stay empty, but the layout is still handed over.
    if (!documents_->atEnd()) lines_->forEach([&](const store::Row& r) { rows.rows.push_back(r); });
    return rows;
}

books::PrintRows PartnerReview::ofPartner(const QString& source, const QStringList& order,
                                          Partners which) const {
    books::Filter filter;
    if (which == Partners::Shown) {
        books::ArBounds bounds;
        // Equal lower and upper bounds narrow the range to this one partner.
        bounds.sif_pp1 = bounds.sif_pp2 = partner_->atEnd() ? QString() : partner_->row()[col::sif_pp];
        filter = books::izfilter(bounds);
        // With no current partner there is no code to bound by, so passNone() shuts out every row.
        if (partner_->atEnd()) filter.passNone();
    }
    return books::printing::readRows(workspace().connection(), source, {filter, order, station().today()});
}

void PartnerReview::printsWith(Print print, bool preview) {
    print_ = std::move(print);
    preview_ = preview;
}

QPushButton& PartnerReview::printButton(const QString& caption, Print print) {
    auto* b = new QPushButton(caption);
    b->setObjectName(caption);
    b->setAutoDefault(false);
    // Copied for reportOf() before the lambda below moves print away; in the other order an
    // emptied Print would be stored.
    buttonPrints_.emplace_back(caption, print);
    connect(b, &QPushButton::clicked, this, [this, p = std::move(print)] { run(p, true); });
    // The constructor's stretch is the last item, so count() - 1 lands just before it: the first
    // button at 0, the second at 1, in order of the calls.
    buttons_->insertWidget(buttons_->count() - 1, b);
    return *b;
}

report::Input PartnerReview::input() const {
    report::Input in;
    const Decimal number = documents_->atEnd() ? Decimal() : Decimal(documents_->row()[col::sif_dok]);
    in.variables = {{QStringLiteral("psif_dok"), number}};
    return in;
}

// Looks for an exact button caption first, then the layout given to printsWith(), then the
// buttons' layouts, the last two without regard to case. A caption therefore wins over a layout of
// the same name.
report::Report PartnerReview::reportOf(const QString& buttonOrLayout, report::Medium medium) {
    const Print* found = nullptr;
    for (const auto& [caption, p] : buttonPrints_)
        if (caption == buttonOrLayout) found = &p;
    if (!found && print_ && print_->layout.compare(buttonOrLayout, Qt::CaseInsensitive) == 0)
        found = &*print_;
    for (const auto& [caption, p] : buttonPrints_)
        if (!found && p.layout.compare(buttonOrLayout, Qt::CaseInsensitive) == 0) found = &p;
    if (!found) throw Error(ErrorCode::General, QStringLiteral("Okno ne tiska ") + buttonOrLayout);
    return PrintRun::reportOf(station(), found->layout, found->rows(), input(), {}, medium);
}

// p.rows() is called at this point, so the print holds what the cursors stand on at the click, not
// at registration.
void PartnerReview::run(const Print& p, bool print) {
    PrintRun run(station(), p.layout, p.rows(), input());
    if (print)
        run.printWithDialog(this);
    else
        run.preview(this);
}

void PartnerReview::tisk() {
    if (print_) run(*print_, true);
}

void PartnerReview::pregled() {
    // The same condition by which supplies() offers the preview.
    if (print_ && preview_) run(*print_, false);
}

} // namespace zop::ui
