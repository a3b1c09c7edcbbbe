/*
 * Runs a modal search window over one code list and leaves the chosen code in the station's
 * `sifra`. The shared constructor opens the list's table and builds a SearchGrid from the Shape
 * that a derived constructor fills in. choose() makes the picker for a list and blocks in exec();
 * the grid's `chosen` signal then leads to chooseCurrent(), which writes `sifra` before it
 * accepts. Callers learn the result from `sifra` alone, so each path that closes the window has to
 * leave a meaningful value there.
 */
#include "ui/picker.h"

#include "books/schema/columns.h"
#include "books/station.h"
#include "store/installation.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace zop::ui {

namespace {

// The length is passed explicitly, so the key's name need not end in a null character.
QString name(const auto& key) {
    return QString::fromUtf8(key.name.data(), qsizetype(key.name.size()));
}

// Keys typed before the picker was there are thrown away, not typed into its search box.
void discardTypedAhead() {
    // A filter on the application sees events before their receivers do, and returning true stops
    // them there. ShortcutOverride is included because Qt sends it ahead of a key press, to offer
    // the key to the focused widget.
    struct Eater : QObject {
        bool eventFilter(QObject*, QEvent* e) override {
            return e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease ||
                   e->type() == QEvent::ShortcutOverride;
        }
    } eater;
    // processEvents() delivers what is already queued, so waiting keys meet the filter and vanish
    // while other events are handled normally. The filter is a local object and must be removed
    // before the function returns.
    qApp->installEventFilter(&eater);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&eater);
}

} // namespace

Picker::Picker(books::Station& station, Shape shape, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , station_(station)
    , list_(shape.list)
    , codeList_(shape.codeList) {
    const books::CodeListInfo& info = books::codeList(list_);
    setObjectName(info.picker);
    setWindowTitle(QString());
    setModal(true);
    // Discarding runs an event pass, so it is done before there is a grid or search box that
    // events could reach.
    if (!shape.keepsTypedAhead) discardTypedAhead();
    table_ = station.installation().open(station.connection(), station.dataFolder(), *info.table);
    // `filter` and `columns` are moved out of `shape` here; code further down must read the
    // columns through grid_->columns().
    grid_ = new SearchGrid(*table_, std::move(shape.filter), std::move(shape.columns), info.code, this);
    grid_->setObjectName(shape.gridName);
    grid_->rows().setOrder(shape.firstOrder);
    // Both callbacks are tested for being set before the second is called with the window's name;
    // if either is unset, "+" stays disabled.
    grid_->plus().setEnabled(station.openWindow && station.mayOpenWindow && station.mayOpenWindow(codeList_));
    connect(&grid_->plus(), &QToolButton::clicked, this, [this] {
        if (station_.openWindow) station_.openWindow(codeList_);
    });
    connect(grid_, &SearchGrid::chosen, this, &Picker::chooseCurrent);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);

    // F5 to F8 sort while the picker lives, from whichever window has the focus.
    int n = 0;
    // `n` counts just the headings that both order and have a key, the same count click() makes.
    // For articles, "Prodajna cena" has key 0 and is skipped, so F8 on "MP Cena" becomes click(4).
    for (const PickerColumn& c : grid_->columns()) {
        if (!c.orders() || !c.key) continue;
        ++n;
        auto* key = new QShortcut(QKeySequence(c.key), this);
        key->setContext(Qt::ApplicationShortcut);
        // `n` is captured by value; a reference would refer to a local variable that is gone once
        // the constructor ends.
        connect(key, &QShortcut::activated, this, [this, n] { click(n); });
    }

    int rows = 20;
    int height = grid_->grid().verticalHeader()->defaultSectionSize() * rows +
                 grid_->search().sizeHint().height() + 60;
    resize(grid_->minimumWidth() + 24, height);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    grid_->search().setFocus();
    // setOrder() above changed the rows without telling the view, so the grid and scroll bar are
    // brought up to date last.
    grid_->shown();
}

// Accounts leaves the switch and uses the final return, so the function ends with a picker
// whatever the value.
std::unique_ptr<Picker> Picker::make(books::Station& station, books::CodeList list, QWidget* parent) {
    switch (list) {
    case books::CodeList::Partners:
        return std::make_unique<Isci_pp>(station, parent);
    case books::CodeList::Articles:
        return std::make_unique<Isci_ar>(station, parent);
    case books::CodeList::Accounts:
        break;
    }
    return std::make_unique<Isci_kon>(station, parent);
}

// The unique_ptr destroys the picker on return even when it has a parent. The result of exec() is
// dropped, because `sifra` carries the answer.
void Picker::choose(books::Station& station, books::CodeList list, QWidget* parent) {
    std::unique_ptr<Picker> p = make(station, list, parent);
    p->exec();
}

// Turns the number of a keyed heading back into a column index. The increment comes last in the
// condition, so unkeyed headings are not counted: click(4) on partners passes over "Pošta" and
// sorts column 4, "Kraj". A number without a match does nothing.
void Picker::click(int n) {
    int seen = 0;
    const auto& columns = grid_->columns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].orders() && columns[i].key && ++seen == n) return grid_->sortBy(int(i));
}

QString Picker::blanks() const {
    return QString(books::codeList(list_).compared, QLatin1Char(' '));
}

// Without a current row the result is blanks of the compared width; a row whose code is empty
// gives an empty string instead. Longer codes are cut to that width. `sifra` is set before
// accept(), which ends the exec() the caller waits in.
void Picker::chooseCurrent() {
    QString code = grid_->currentCode();
    station_.sifra =
        code.isEmpty() && !grid_->rows().currentRow() ? blanks() : code.left(books::codeList(list_).compared);
    accept();
}

// accept() and reject() both pass through here. The flag must be set before QDialog::done() hides
// the window, since the activation change that follows would otherwise re-read the rows or, for
// articles, overwrite the chosen `sifra`.
void Picker::done(int r) {
    closing_ = true;
    QDialog::done(r);
}

void Picker::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // Back from the code list opened by "+": what was added there shows.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !closing_) grid_->refresh();
}

// The braces fill Shape in field order. "Pošta" has a search text but no key, so it sorts by a
// click only; "Žiro" has neither and does not sort.
Isci_pp::Isci_pp(books::Station& station, QWidget* parent)
    : Picker(station,
             {books::CodeList::Partners,
              QStringLiteral("isci_ppgrid"),
              name(col::naz_pp),
              {},
              {
                  {name(col::naz_pp), QStringLiteral("Naziv - F5"), QStringLiteral("Iskanje po nazivu"),
                   Qt::Key_F5},
                  {name(col::sif_pp), QStringLiteral("Šifra - F6"), QStringLiteral("Iskanje po šifri"),
                   Qt::Key_F6},
                  {name(col::nas_pp), QStringLiteral("Naslov - F7"), QStringLiteral("Iskanje po naslovu"),
                   Qt::Key_F7},
                  {name(col::posta_pp), QStringLiteral("Pošta"), QStringLiteral("Iskanje po pošti")},
                  {name(col::kraj_pp), QStringLiteral("Kraj - F8"), QStringLiteral("Iskanje po kraju"),
                   Qt::Key_F8},
                  {name(col::ziro_pp), QStringLiteral("Žiro")},
              },
              true,
              QStringLiteral("sipart")},
             parent) {
    // Set before the window is run, so closing it without a choice leaves ten blanks and not the
    // code of an earlier pick.
    station_.sifra = QString(10, QLatin1Char(' '));
}

// The last column has no table column or heading: its value is computed per row and is true when
// `slika_ar` holds more than whitespace. Unlike the other two constructors, this one leaves
// `sifra` as it was.
Isci_ar::Isci_ar(books::Station& station, QWidget* parent)
    : Picker(
          station,
          {books::CodeList::Articles,
           QStringLiteral("isci_argrid"),
           name(col::naz_ar),
           {{name(col::veljaven_ar), store::Condition::Eq, true}},
           {
               {name(col::naz_ar), QStringLiteral("Naziv - F5"), QStringLiteral("Iskanje po nazivu"),
                Qt::Key_F5},
               {name(col::sif_ar), QStringLiteral("Šifra - F6"), QStringLiteral("Iskanje po šifri"),
                Qt::Key_F6},
               {name(col::sif_gr), QStringLiteral("Gr-F7"), QStringLiteral("Iskanje po grupi"), Qt::Key_F7},
               {name(col::pcena_ar), QStringLiteral("Prodajna cena"),
                QStringLiteral("Iskanje po prodajni ceni"), 0, QStringLiteral("999,999,999.99")},
               {name(col::mpcena_ar), QStringLiteral("MP Cena - F8"),
                QStringLiteral("Iskanje po maloprodajni ceni"), Qt::Key_F8, QStringLiteral("999,999,999.99")},
               {name(col::sta_ar), QStringLiteral("Zaloga")},
               {{},
                {},
                {},
                0,
                {},
                [](const store::Row& r) { return store::Value(!r[col::slika_ar].trimmed().isEmpty()); }},
           },
           false,
           QStringLiteral("siarti")},
          parent) {}

void Isci_ar::changeEvent(QEvent* e) {
    Picker::changeEvent(e);
    // The code of the article in view goes into sifra whenever the picker loses the focus.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && !closing()) {
        QString code = grid().currentCode();
        // The code is stored whole here, whereas chooseCurrent() cuts it to the compared width.
        // Thirteen blanks stand for no current row.
        station_.sifra = grid().rows().currentRow() ? code : QString(13, QLatin1Char(' '));
    }
}

// F5 orders by code and F6 by name here, the reverse of the partner and article pickers, because
// this list opens in code order.
Isci_kon::Isci_kon(books::Station& station, QWidget* parent)
    : Picker(station,
             {books::CodeList::Accounts,
              QStringLiteral("isci_kongrid"),
              name(col::sif_kon),
              {},
              {
                  {name(col::sif_kon), QStringLiteral("Konto - F5"), QStringLiteral("Iskanje po šifri"),
                   Qt::Key_F5},
                  {name(col::naz_kon), QStringLiteral("Naziv - F6"), QStringLiteral("Iskanje po nazivu"),
                   Qt::Key_F6},
                  {name(col::sif_skon), QStringLiteral("Sintetični konto - F7"),
                   QStringLiteral("Iskanje po sintetičnem kontu"), Qt::Key_F7},
                  {name(col::kontosaldakonto), QStringLiteral("Kontosaldakonto")},
                  {name(col::kontostm), QStringLiteral("Kontostm")},
              },
              false,
              QStringLiteral("sikopl")},
             parent) {
    station_.sifra = QString(10, QLatin1Char(' '));
}

} // namespace zop::ui
