#include "app/catalogue.h"

#include "books/station.h"
#include "core/error.h"
#include "ui/child_window.h"
#include "ui/form.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace zop::app {

namespace {

struct Row {
    const char* name;
    const char* caption;
    int level;
    bool modal = false;
    QStringList needs = {};
    bool onMenu = true;
};

constexpr bool modal = true;

// Levels as the menu gates them (pad, drop-down and entry together); the main toolbar and the
// console take the same ones.
const Row table[] = {
    // Nabava
    {"prev", "Prevzemnica št. ", 2},
    {"prevpre", "Pregled prevzemnic", 2},
    {"naro", "Naročilnica št. ", 2},
    {"naropre", "Pregled naročil", 2},
    {"naroizdo", "Izpis obveznosti", 2},
    {"zace", "Vnos začetnega stanja ", 3},
    {"kons", "Konsignacijska Prevzemnica št. ", 2},
    {"konspre", "Pregled konsignacije", 2},
    {"nive", "Nivelacija", 2},
    // Proizvodnja
    {"nalo", "Delovni nalog št. ", 2},
    {"nalopre", "Pregled delovnih nalogov", 2},
    // Prodaja
    {"doba", "Dobavnica št. ", 1},
    {"dobapre", "Pregled dobavnic", 1},
    {"racu", "Račun št. ", 1},
    {"racupre", "Pregled računov", 1},
    {"pred", "Predračun št. ", 1},
    {"predpre", "Pregled predračunov", 1},
    {"prej", "Prejeto naročilo št. ", 1},
    {"prejpre", "Pregled prejetih naročil", 1},
    {"prejiz", "Izbira vnosa", 1},
    {"dobr", "Dobropis/Bremepis št. ", 2},
    {"dobrpre", "Pregled dobropisov/bremepisov", 2},
    {"malo", "Vnos računa", 1},
    {"malopre", "Pregled računov", 1},
    {"malopolo", "Polog", 1},
    {"malozakl", "Zaključevanje dneva", 1},
    {"reve", "Reverz št. ", 1},
    {"revepre", "Pregled reverzov", 1},
    // Servis
    {"serv", "Servisni nalog št. ", 1},
    {"servpre", "Pregled servisnih nalogov", 1},
    // Inventura
    {"inve", "Inventura št. ", 2},
    {"invepopi", "Izpis popisnih listov", 2},
    // Izpisi
    {"previz", "Izpis Nabave", 2},
    {"dobaiz", "Izbira vnosa", 2},
    {"maloiz", "Izpis Maloprodaje", 2},
    {"konsiz", "Izpis Konsignacije", 2},
    {"reveiz", "Izbira vnosa", 2},
    {"naloiz", "Izpis Delovnih Nalogov", 2},
    {"naroiz", "Izpis Naročil", 2},
    {"prediz", "Izbira vnosa", 2},
    {"sklasta", "Izpis skladiščnega stanja", 2},
    {"sklastna", "Izpis skladiščnega stanja po nabavni vrednosti", 2},
    {"sklastma", "Izpis skladiščnega stanja po maloprodajni vrednosti", 2},
    {"sklastmare", "Izpis skladiščnega stanja po maloprodajni vrednosti brez reverzov", 2},
    {"skla", "Izpis skladiščnih kartic", 2},
    {"sklama", "Izpis skladiščnih kartic po MPC", 2},
    {"temeiz", "Izpis dobavnic po nabavnih cenah", 3},
    {"malotrgo", "Izpis trgovske knjige", 3},
    {"malotrde", "Izpis trgovske knjige na debelo", 3},
    {"malots", "Izpis trgovske knjige za storitve", 3},
    {"maloblag", "Izpis blagajniškega dnevnika", 3},
    {"nalepke", "Nalepke", 2},
    {"maloprom", "Izpis prometa po stopnjah", 3},
    {"maloizka", "Izpis prometa po karticah", 3},
    {"sklastrvcobra", "Izpis prometa maloprodaje skupaj za obračun", 2},
    {"sklastrvcobrabl", "Izpis prometa maloprodaje blaga za obračun", 2},
    {"sklastrvcobrast", "Izpis prometa maloprodaje storitev za obračun", 2},
    {"malopopu", "Izpis popustov po paragonih", 3},
    {"dobapopu", "Izpis popustov po dobavnicah", 3},
    {"sklastrvc", "Izpis RVC po dobavnicah", 2},
    {"sklastrvcmalo", "Izpis RVC po maloprodaji", 2},
    {"analiza", "Analiza", 3},
    // Šifranti
    {"siarti", "Artikli", 2},
    {"siartisest", "Sestavnice", 2},
    {"sigrup", "Glavne grupe", 2},
    {"sipart", "Poslovni partnerji", 2},
    {"sidavk", "Tarifne številke", 2},
    {"sivalu", "Valuta", 2},
    {"siupor", "Uporabniki", 5},
    {"siobre", "Obresti", 2},
    {"sistm", "Stroškovna mesta", 2},
    {"sikopl", "Kontni plan", 2},
    {"sideen", "Denarne enote", 2},
    {"sikart", "Plačilne kartice", 2},
    // Orodja
    {"orinde", "Indeksiranje", 1},
    {"orskla", "Obnova skladišča", 1, modal},
    {"spremeni_leto", "Spremeni leto", 4},
    {"ornastav", "Nastavitev Številk Dokumentov", 4, modal},
    {"poda_nastavitev", "Nastavitev", 4},
    {"poda", "Nastavitev ", 5, modal},
    {"prenos_v_novo_leto", "Prenos v novo leto", 5, false, {"sklafilt", "orprenos"}},
    {"orknjigajta", "Prenos v glavno knjigo", 3, modal},
    {"orknjigajtd", "Prenos v glavno knjigo", 1, modal},
    {"orknjigair", "Prenos v knjigo izdanih računov", 3, modal},
    {"ornalojta", "Prenos v glavno knjigo", 1, modal},
    {"ornalojtd", "Prenos v glavno knjigo", 1, modal},
    {"orprev", "Prenos prevzemnic", 1, modal},
    {"orprevuvoz", "Uvoz prevzemnice", 1},
    {"brisanje_neaktivnih", "Brisanje neaktivnih artiklov", 1, false, {"sklafilt", "orartibrisi"}},
    {"siartigg", "Popravljanje artiklov", 5},
    {"orpreveri", "Preveri knjižbe", 1, modal},
    {"nadgradi_baze", "Nadgradi baze", 1},
    {"orzame", "Zamenjaj", 5},
    {"oblikovalnik_porocil", "Poročila", 4},
    {"oblikovalnik_nalepk", "Nalepke", 4},
    {"spremeni_strukturo", "Spremeni strukturo", 5},
    {"spremeni_tabelo", "Spremeni tabelo", 5},
    // Pomoč
    {"pomoc", "Pomoč", 1},
    {"zopvizi", "Vizitka", 1},
    // Opened by a key or by a procedure, not by a menu entry of their own.
    {"command_prompt", "", 5, false, {}, false},
    {"sklafilt", "Počakaj trenutek", 5, modal, {}, false},
    {"orprenos", "Prenos v novo obdobje", 5, modal, {}, false},
    {"orartibrisi", "Brisanje neaktivnih artiklov", 5, false, {}, false},
    {"besedilo", "", 5, false, {}, false}, // log.txt or errors.txt, from the console
    // One invoice handed over, by its number: the invoice window's buttons, so at that window's
    // level, or the console.
    {"prenos_jta", "Prenos v glavno knjigo", 1, modal, {}, false},
    {"prenosir", "Prenos v knjigo izdanih računov", 1, modal, {}, false},
    {"prenos_jt_racu", "Prenos v glavno knjigo", 5, modal, {}, false},
    // The ledger by file, and work orders: the older picker, the dialog that takes the files on
    // and the single hand-overs (the work order's button), for the console too.
    {"orknjigajt", "Prenos v glavno knjigo", 1, modal, {}, false},
    {"prenos_jtd", "Prenos v glavno knjigo", 1, modal, {}, false},
    {"prenos_jtda", "Prenos v Glavno knjigo", 1, modal, {}, false},
    {"prenos_nalojta", "Prenos v glavno knjigo", 1, modal, {}, false},
    {"prenos_nalojtd", "Prenos v glavno knjigo", 1, modal, {}, false},
    // Write-off, backup and restore: only the console opens them.
    {"orodpis", "Odpisovanje", 5, modal, {}, false},
    {"orshra", "Shranjevanje", 5, false, {}, false},
    {"orrest", "Restavriranje", 5, false, {}, false},
    // One receipt to export, by its number: the receipt picker opens one for each chosen.
    {"prenos_prevd", "Izvoz prevzemnice", 1, false, {}, false},
};

} // namespace

Catalogue::Catalogue(books::Station& station)
    : station_(station) {
    for (const Row& r : table)
        entries_.push_back({QString::fromUtf8(r.name),
                            QString::fromUtf8(r.caption),
                            r.level,
                            r.modal,
                            r.onMenu,
                            r.needs,
                            {}});
}

const Entry* Catalogue::find(const QString& name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

Entry& Catalogue::entry(const QString& name) {
    for (Entry& e : entries_)
        if (e.name == name) return e;
    throw Error(ErrorCode::General, QStringLiteral("Okna %1 ni").arg(name), QStringLiteral("open ") + name);
}

void Catalogue::provide(const QString& name, Factory make) {
    entry(name).make = std::move(make);
}

int Catalogue::levelOf(const QString& name) const {
    const Entry* e = find(name);
    return e ? e->level : 5;
}

bool Catalogue::built(const QString& name) const {
    const Entry* e = find(name);
    if (!e || !e->make) return false;
    for (const QString& n : e->needs)
        if (!built(n)) return false;
    return true;
}

bool Catalogue::reaches(int level) const {
    return level <= 1 || station_.user().level >= level;
}

QWidget* Catalogue::open(const QString& name, const QString& argument, Gate gate) {
    Entry& e = entry(name);
    if (!built(name))
        throw Error(ErrorCode::General, QStringLiteral("Okno %1 še ni izdelano").arg(name),
                    QStringLiteral("open ") + name);
    if (gate == Gate::Level && !permitted(name))
        throw Error(ErrorCode::General,
                    QStringLiteral("Za okno %1 je potrebna raven %2").arg(name).arg(e.level),
                    QStringLiteral("open ") + name);
    QWidget* w = e.make(station_, argument);
    return w ? place(e, w) : nullptr;
}

// A window built on the base window, over a modal one: the main window's toolbar is out of reach,
// so the window answers the toolbar's keys itself; and should the modal one close while the window
// holds an edit, the window moves into the area with it instead of going with the modal one.
void Catalogue::aboveModal(ui::ZopForm& form, QWidget* modal) {
    for (auto [op, key] : {std::pair{ui::Op::New, "F3"},
                           {ui::Op::Uredi, "F4"},
                           {ui::Op::Save, "F9"},
                           {ui::Op::Undo, "Ctrl+U"}}) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key)), &form);
        shortcut->setObjectName(QStringLiteral("ownKey"));
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &form, [&form, op = op] {
            if (form.enabled(op)) form.run(op);
        });
    }
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (!dialog || !area_) return;
    QPointer<ui::ZopForm> held(&form);
    QObject::connect(dialog, &QDialog::finished, &form, [this, held] {
        if (!held || !held->editing()) return;
        // In the area the toolbar's own keys reach it; its own would make them ambiguous.
        for (QShortcut* own :
             held->findChildren<QShortcut*>(QStringLiteral("ownKey"), Qt::FindDirectChildrenOnly))
            delete own;
        held->setParent(nullptr);
        ui::showChild(*area_, held);
    });
}

QWidget* Catalogue::place(const Entry& e, QWidget* w) {
    if (w->windowTitle().isEmpty()) w->setWindowTitle(e.caption);
    QWidget* owner = area_ ? area_->window() : nullptr;
    if (e.modal) {
        // A modal window that is no dialog of its own is given one; either runs to its end here.
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(w);
        if (!dialog) {
            dialog = new QDialog(owner);
            dialog->setWindowTitle(w->windowTitle());
            dialog->setObjectName(e.name);
            (new QVBoxLayout(dialog))->addWidget(w);
        } else if (owner && !w->parentWidget()) {
            w->setParent(owner, w->windowFlags() | Qt::Dialog);
        }
        dialog->setModal(true);
        ui::focusFirstField(w); // taken as the dialog becomes active
        // Maximised; where no window manager does that, it covers the screen all the same.
        if (dialog->windowState() & Qt::WindowMaximized)
            if (QScreen* screen = dialog->screen()) dialog->setGeometry(screen->availableGeometry());
        dialog->exec();
        delete dialog;
        return nullptr;
    }
    // Over a modal window (a picker's "+", the console's key) a child window would stand blocked
    // behind it: the window opens as one of its own above it instead.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        w->setParent(modal, Qt::Window);
        w->setAttribute(Qt::WA_DeleteOnClose);
        if (!w->testAttribute(Qt::WA_Resized)) w->adjustSize();
        w->move(modal->geometry().center() - w->rect().center());
        if (auto* form = dynamic_cast<ui::ZopForm*>(w)) aboveModal(*form, modal);
        w->show();
        w->activateWindow();
        ui::focusFirstField(w);
        return w;
    }
    if (!area_)
        throw Error(ErrorCode::General, QStringLiteral("Glavnega okna še ni"),
                    QStringLiteral("open ") + e.name);
    ui::showChild(*area_, w);
    return w;
}

} // namespace zop::app
