/*
 * Turns a fixed table of rows into window factories for the catalogue. When a name is opened, the
 * wrapper registered by provideWindows packs the catalogue, station, name and argument into a
 * Making and calls the row's function. That function either gives back a window, which the wrapper
 * names, or does its work on the spot and gives back null. The factories keep no state of their
 * own, and a few reach back through the catalogue to other rows or to the main window. The rows'
 * factories can be reached by name only after provideWindows has run.
 */
#include "app/windows.h"

#include "app/catalogue.h"
#include "app/main_window.h"
#include "books/station.h"
#include "core/error.h"
#include "devices/mail.h"
#include "ui/child_window.h"
#include "windows/masterdata/accounts.h"
#include "windows/masterdata/partners.h"
#include "windows/masterdata/siarti.h"
#include "windows/masterdata/siartigg.h"
#include "windows/masterdata/siartisest.h"
#include "windows/masterdata/sigrup.h"
#include "windows/masterdata/siobre.h"
#include "windows/masterdata/small_lists.h"
#include "windows/masterdata/users.h"
#include "windows/purchasing/kons.h"
#include "windows/purchasing/konsiz.h"
#include "windows/purchasing/konspre.h"
#include "windows/purchasing/naro.h"
#include "windows/purchasing/naroiz.h"
#include "windows/purchasing/naroizdo.h"
#include "windows/purchasing/naropre.h"
#include "windows/purchasing/nive.h"
#include "windows/purchasing/prev.h"
#include "windows/purchasing/previz.h"
#include "windows/purchasing/prevpre.h"
#include "windows/purchasing/zace.h"
#include "windows/retail/malo.h"
#include "windows/retail/malopolo.h"
#include "windows/retail/malopre.h"
#include "windows/retail/malozakl.h"
#include "windows/retail/retail_books.h"
#include "windows/retail/retail_reports.h"
#include "windows/sales/doba.h"
#include "windows/sales/dobapre.h"
#include "windows/sales/dobr.h"
#include "windows/sales/dobrpre.h"
#include "windows/sales/nalo.h"
#include "windows/sales/naloiz.h"
#include "windows/sales/nalopre.h"
#include "windows/sales/pred.h"
#include "windows/sales/predpre.h"
#include "windows/sales/prej.h"
#include "windows/sales/prejpre.h"
#include "windows/sales/racu.h"
#include "windows/sales/racupre.h"
#include "windows/sales/reve.h"
#include "windows/sales/revepre.h"
#include "windows/sales/serv.h"
#include "windows/shell/command_prompt.h"
#include "windows/shell/designer.h"
#include "windows/shell/help_viewer.h"
#include "windows/shell/nastavitev.h"
#include "windows/shell/poda.h"
#include "windows/shell/table_tools.h"
#include "windows/shell/text_window.h"
#include "windows/shell/zopvizi.h"
#include "windows/stock/analiza.h"
#include "windows/stock/dobapopu.h"
#include "windows/stock/inve.h"
#include "windows/stock/invepopi.h"
#include "windows/stock/nalepke.h"
#include "windows/stock/stock_jobs.h"
#include "windows/stock/stock_reports.h"
#include "windows/tools/orinde.h"
#include "windows/tools/ornastav.h"
#include "windows/tools/orodpis.h"
#include "windows/tools/orrest.h"
#include "windows/tools/orshra.h"
#include "windows/transfers/hand_over.h"
#include "windows/transfers/ledger_by_file.h"
#include "windows/transfers/orpreveri.h"
#include "windows/transfers/orzame.h"
#include "windows/transfers/receipts.h"
#include "windows/transfers/transfer_picker.h"
#include "windows/transfers/work_orders.h"
#include "windows/transfers/year_tools.h"

#include <QMdiArea>

namespace zop::app {

namespace {

using books::Station;
using namespace windows::masterdata;
using namespace windows::purchasing;
using namespace windows::retail;
using namespace windows::sales;
using namespace windows::shell;
using namespace windows::stock;
using namespace windows::tools;
using namespace windows::transfers;

// The top-level window that holds the MDI area, used as parent for dialogs. It is null when the
// catalogue has no area, so callers must be able to go on without a parent.
QWidget* mainWindowOf(const Catalogue& c) {
    return c.area() ? c.area()->window() : nullptr;
}

// The window of most rows: its class, made for the station.
template <class W> QWidget* made(const Making& m) {
    // Fits a class whose constructor takes the station alone. The argument, the row's name and the
    // catalogue are dropped here, so a window that needs one of them wants a factory of its own,
    // as receiptExport and stockReport have.
    return new W(m.station);
}

// At the start the settings file it found, before the databases are open; from the menu none.
QWidget* poda(const Making& m) {
    // The choice hangs on the databases, not on the argument: without them the station can give
    // only its installation and prompter, so the window is built from those two and the file to
    // show.
    if (!m.station.hasDatabases())
        return new Poda(m.station.installation(), m.station.prompter(), m.argument);
    // With the databases open the whole station is handed over and an argument is ignored.
    return new Poda(m.station);
}

// What the console may open: the catalogue's windows, each at its menu level.
books::console::Windows consoleWindows(Catalogue& c) {
    // Both functions hold the catalogue by reference, so it must outlive the command prompt that
    // receives them. The first only looks a name up and opens nothing, which lets the console
    // check the user's level before it calls the second.
    return {[&c](const QString& name) -> std::optional<books::console::WindowEntry> {
                const Entry* e = c.find(name);
                // An unknown name is an ordinary answer here, not an error: Console::open turns
                // the empty optional into its own message that there is no such window.
                if (!e) return std::nullopt;
                return books::console::WindowEntry{e->onMenu, e->level};
            },
            [&c](const QString& name, const QString& argument) { c.open(name, argument); }};
}

// The prompt gets the two functions rather than the catalogue itself, so the console code needs to
// know nothing of Catalogue or Entry.
QWidget* console(const Making& m) {
    return new Command_prompt(m.station, consoleWindows(m.catalogue));
}

// openAbout is handed its parent and looks after the window itself. The null tells the wrapper in
// provideWindows that there is no widget to name.
QWidget* about(const Making& m) {
    openAbout(mainWindowOf(m.catalogue));
    return nullptr;
}

// The section of the window the user was in.
QWidget* help(const Making& m) {
    // The argument goes on unchanged as the section to show; like the about box, help is placed by
    // the call and not by the catalogue.
    showHelp(m.argument, mainWindowOf(m.catalogue));
    return nullptr;
}

QWidget* text(const Making& m) {
    // Lowering the case first lets "ERRORS.TXT" pass as errors.txt, and an empty argument becomes
    // log.txt.
    QString name = m.argument.isEmpty() ? QStringLiteral("log.txt") : m.argument.toLower();
    // Just these two names go on to TextWindow, so the argument can't be used to show some other
    // file. For example "zop.ini" ends in the Error, before a window exists.
    if (name != QLatin1String("log.txt") && name != QLatin1String("errors.txt"))
        throw Error(ErrorCode::General, QStringLiteral("Okno besedilo kaže log.txt ali errors.txt"),
                    QStringLiteral("open besedilo ") + m.argument);
    return new TextWindow(m.station, name);
}

// The local pointer bears the function's own name and hides it inside the body.
QWidget* till(const Making& m) {
    auto* till = new Malo(m.station);
    // Set before the window is shown; Qt keeps the state and applies it when the window appears.
    till->setWindowState(Qt::WindowMaximized);
    return till;
}

// One class serves many rows, and the row's name is what tells it which report to be: "skla" and
// "sklama" both come here and differ in m.name alone. Renaming such a row therefore changes what
// StockReport is asked for, not just how the window is opened.
QWidget* stockReport(const Making& m) {
    return new StockReport(m.station, m.name);
}

// The stock engine takes its parameter as the argument; none means 0.
QWidget* stockEngine(const Making& m) {
    // toInt gives 0 for text that is no whole number as well, so "abc" runs the engine just as an
    // empty argument does, while " 12 " runs it with 12.
    runStockEngine(m.station, m.argument.trimmed().toInt(), m.catalogue.area());
    return nullptr;
}

// The rebuild is started by opening the row and has no widget to give back, so there is nothing
// for the wrapper to name.
QWidget* stockRebuild(const Making& m) {
    rebuildStock(m.station, m.catalogue.area());
    return nullptr;
}

// The posting check, which then shows errors.txt.
QWidget* postingCheck(const Making& m) {
    // The work is done inside this call; anything it shows is placed by checkPostings itself, with
    // the area passed along for that.
    checkPostings(m.station, m.catalogue.area());
    return nullptr;
}

// A static open stands in for the constructor, so the class itself settles what comes back. The
// wrapper tests for null before it uses the result.
QWidget* replacement(const Making& m) {
    return Orzame::open(m.station);
}

// Made the same way as the replacement window: Orprenos::open gets the station alone, and an
// argument given with the name isn't used.
QWidget* yearTransfer(const Making& m) {
    return Orprenos::open(m.station);
}

// "Poročila" and "Nalepke": after the file question, the designer with its own pads on the bar
// ("Poročila" keeps "Uredi" and "Premiki" behind them), the program's coming back when it closes.
template <Designer::Kind kind> QWidget* designer(const Making& m) {
    // openDesigner may come back with null, and then the menu bar must stay as it is; that is why
    // the test stands before the lending.
    Designer* d = openDesigner(m.station, kind);
    if (!d) return nullptr;
    // The cast gives null when the catalogue has no area or its top-level window is of another
    // class. The designer still opens then, but its pads are not put on a bar.
    if (auto* main = dynamic_cast<MainWindow*>(mainWindowOf(m.catalogue)))
        main->lendMenuBar(*d, d->menus(), kind == Designer::Kind::Report);
    // The designer is returned like any window, so it also takes the row's name,
    // "oblikovalnik_porocil" or "oblikovalnik_nalepk".
    return d;
}

// The browser is given the area and finds its own place there; returning null keeps it out of the
// wrapper's naming.
QWidget* tableBrowser(const Making& m) {
    openTableBrowser(m.station, m.catalogue.area());
    return nullptr;
}

// Works as tableBrowser does, with the area handed on and null given back.
QWidget* structureEditor(const Making& m) {
    openStructureEditor(m.station, m.catalogue.area());
    return nullptr;
}

// One invoice or work order handed over, by its number, without a window.
template <windows::transfers::Kind (*kind)()> QWidget* handOverOne(const Making& m) {
    // The template takes a function and not a finished Kind, so kind() runs at each hand-over and
    // not when the table is built. The text of the argument goes through invoiceArgument first,
    // and this holds for the work order rows too.
    handOver(m.station, kind(), invoiceArgument(m.argument), mainWindowOf(m.catalogue));
    return nullptr;
}

// Gives toTransferFiles the shape handOverOne asks for, a function without parameters. Since it
// runs at each hand-over, the outbox is asked for afresh every time and not fixed at program
// start.
windows::transfers::Kind toOutbox() {
    return toTransferFiles(devices::outbox());
}

// Takes the same outbox as toOutbox, but opens a window instead of handing one document over by
// its number.
QWidget* ledgerDiskette(const Making& m) {
    return new Prenos_jtda(m.station, devices::outbox());
}

// Receipts between installations: the picker runs to its end, then each chosen receipt gets an
// export window of its own in the main window's area.
QWidget* receiptPicker(const Making& m) {
    // The picker lives on the stack, which works because exec does not return until it is closed.
    // It must not be given to the catalogue or kept, as it is gone when this function ends.
    Orprev picker(m.station);
    // The flags are passed again because setParent with a parent alone would clear them, and the
    // picker would become a plain child inside the main window instead of a dialog over it.
    picker.setParent(mainWindowOf(m.catalogue), picker.windowFlags());
    // Done before exec, since the code after exec does not run until the dialog has closed.
    ui::focusFirstField(&picker);
    picker.exec();
    // Read once the dialog is done and while the picker still exists. An empty choice opens
    // nothing. If 12 and 15 were chosen, the row "prenos_prevd" is opened twice, with the
    // arguments "12" and "15". Going through the catalogue instead of building the window here
    // puts each export under that row's own factory and name.
    for (std::int64_t n : picker.toExport())
        m.catalogue.open(QStringLiteral("prenos_prevd"), QString::number(n));
    return nullptr;
}

// The other end of receiptPicker's loop: the number arrives as text, and receiptArgument reads it
// back. The console can give the same argument by hand.
QWidget* receiptExport(const Making& m) {
    return new Prenos_prevd(m.station, receiptArgument(m.argument));
}

// A word for the row's eighth field, where a bare true would say little. Rows are filled by
// position (name, caption, level, factory, menu place, key, button, modal, needs), so a row that
// sets a later field must write {} for those it skips. "sklafilt" has three before modal, for the
// menu, key and button it lacks; "brisanje_neaktivnih" writes false for modal just to reach its
// needs. A new field placed in the middle of Row would shift the meaning of these values.
constexpr bool modal = true;

// The rows in the order of the menu: its pads and drop-downs stand where they first come. A
// modal window runs to its end where it is opened, a modeless one becomes a child window; a
// factory that places its window itself, or does its work without one, gives back nothing.
// One row a line, as a table reads.
// clang-format off
const Row rows[] = {
    // Nabava
    {"prev", "Prevzemnica št. ", 2, made<Prev>, {"&Nabava", "Prevzem", "Vnos"}, {}, {2, "Prevzemnica", true}},
    {"prevpre", "Pregled prevzemnic", 2, made<Prevpre>, {"&Nabava", "Prevzem", "Pregled"}},
    {"naro", "Naročilnica št. ", 2, made<Naro>, {"&Nabava", "-", "Naročila", "Vnos"}, {}, {1, "Naročilnica"}},
    {"naropre", "Pregled naročil", 2, made<Naropre>, {"&Nabava", "Naročila", "Pregled"}},
    {"naroizdo", "Izpis obveznosti", 2, made<Naroizdo>, {"&Nabava", "Naročila", "Izpis obveznosti"}},
    {"zace", "Vnos začetnega stanja ", 3, made<Zace>, {"&Nabava", "-", "Začetno stanje"}},
    {"kons", "Konsignacijska Prevzemnica št. ", 2, made<Kons>, {"&Nabava", "-", "Konsignacija", "Vnos"}},
    {"konspre", "Pregled konsignacije", 2, made<Konspre>, {"&Nabava", "Konsignacija", "Pregled"}},
    {"nive", "Nivelacija", 2, made<Nive>, {"&Nabava", "-", "Nivelacija"}},
    // Proizvodnja
    {"nalo", "Delovni nalog št. ", 2, made<Nalo>, {"P&roizvodnja", "Proizvodnja", "Delovni nalogi"}},
    {"nalopre", "Pregled delovnih nalogov", 2, made<Nalopre>, {"P&roizvodnja", "Proizvodnja", "Pregled"}},
    // Prodaja
    {"doba", "Dobavnica št. ", 1, made<Doba>, {"&Prodaja", "Izdaja", "Vnos"}, "Ctrl+D", {4, "Dobavnica"}},
    {"dobapre", "Pregled dobavnic", 1, made<Dobapre>, {"&Prodaja", "Izdaja", "Pregled"}},
    {"racu", "Račun št. ", 1, made<Racu>, {"&Prodaja", "-", "Račun", "Vnos"}, {}, {6, "Račun", true}},
    {"racupre", "Pregled računov", 1, made<Racupre>, {"&Prodaja", "Račun", "Pregled"}},
    {"pred", "Predračun št. ", 1, made<Pred>, {"&Prodaja", "-", "Predračuni", "Vnos"}, {}, {3, "Predračun"}},
    {"predpre", "Pregled predračunov", 1, made<Predpre>, {"&Prodaja", "Predračuni", "Pregled"}},
    {"prej", "Prejeto naročilo št. ", 1, made<Prej>, {"&Prodaja", "-", "Prejeta naročila", "Vnos"}},
    {"prejpre", "Pregled prejetih naročil", 1, made<Prejpre>, {"&Prodaja", "Prejeta naročila", "Pregled"}},
    {"prejiz", "Izbira vnosa", 1, made<Prejiz>, {"&Prodaja", "Prejeta naročila", "Izpis obveznosti"}},
    {"dobr", "Dobropis/Bremepis št. ", 2, made<Dobr>, {"&Prodaja", "-", "Reklamacije", "Vnos"}},
    {"dobrpre", "Pregled dobropisov/bremepisov", 2, made<Dobrpre>, {"&Prodaja", "Reklamacije", "Pregled"}},
    {"malo", "Vnos računa", 1, till,
     {"&Prodaja", "-", "Maloprodaja", "Vnos"}, "Ctrl+B", {5, "Paragonski blok"}},
    {"malopre", "Pregled računov", 1, made<Malopre>, {"&Prodaja", "Maloprodaja", "Pregled"}},
    {"malopolo", "Polog", 1, made<Malopolo>, {"&Prodaja", "Maloprodaja", "Polog"}},
    {"malozakl", "Zaključevanje dneva", 1, made<Malozakl>, {"&Prodaja", "Maloprodaja", "Zaključek"}},
    {"reve", "Reverz št. ", 1, made<Reve>, {"&Prodaja", "-", "Reverz", "Vnos"}},
    {"revepre", "Pregled reverzov", 1, made<Revepre>, {"&Prodaja", "Reverz", "Pregled"}},
    // Servis
    {"serv", "Servisni nalog št. ", 1, made<Serv>, {"&Servis", "Vnos"}},
    {"servpre", "Pregled servisnih nalogov", 1, made<Servpre>, {"&Servis", "Pregled"}},
    // Inventura
    {"inve", "Inventura št. ", 2, made<Inve>, {"I&nventura", "Vnos inventure"}},
    {"invepopi", "Izpis popisnih listov", 2, made<Invepopi>, {"I&nventura", "Izpis popisnih listov"}},
    // Izpisi
    {"previz", "Izpis Nabave", 2, made<Previz>, {"&Izpisi", "Izpis Nabave"}},
    {"dobaiz", "Izbira vnosa", 2, made<Dobaiz>, {"&Izpisi", "Izpis Prodaje"}},
    {"maloiz", "Izpis Maloprodaje", 2, made<Maloiz>, {"&Izpisi", "Izpis Maloprodaje"}},
    {"konsiz", "Izpis Konsignacije", 2, made<Konsiz>, {"&Izpisi", "Izpis Konsignacije"}},
    {"reveiz", "Izbira vnosa", 2, made<Reveiz>, {"&Izpisi", "Izpis Reverzov"}},
    {"naloiz", "Izpis Delovnih Nalogov", 2, made<Naloiz>, {"&Izpisi", "Izpis Delovnih Nalogov"}},
    {"naroiz", "Izpis Naročil", 2, made<Naroiz>, {"&Izpisi", "-", "Izpis Naročil"}},
    {"prediz", "Izbira vnosa", 2, made<Prediz>, {"&Izpisi", "Izpis Predračunov"}},
    {"sklasta", "Izpis skladiščnega stanja", 2, stockReport, {"&Izpisi", "-", "Izpis skladiščnega stanja"}},
    {"sklastna", "Izpis skladiščnega stanja po nabavni vrednosti", 2, stockReport,
     {"&Izpisi", "Izpis skladiščnega stanja po nabavni vrednosti"}},
    {"sklastma", "Izpis skladiščnega stanja po maloprodajni vrednosti", 2, stockReport,
     {"&Izpisi", "Izpis skladiščnega stanja po maloprodajni vrednosti"}},
    {"sklastmare", "Izpis skladiščnega stanja po maloprodajni vrednosti brez reverzov", 2, stockReport,
     {"&Izpisi", "Izpis skladiščnega stanja po maloprodajni vrednosti brez reverzov"}},
    {"skla", "Izpis skladiščnih kartic", 2, stockReport, {"&Izpisi", "Izpis skladiščnih kartic"}},
    {"sklama", "Izpis skladiščnih kartic po MPC", 2, stockReport,
     {"&Izpisi", "Izpis skladiščnih kartic po MPC"}},
    {"temeiz", "Izpis dobavnic po nabavnih cenah", 3, stockReport,
     {"&Izpisi", "Izpis dobavnic po nabavnih cenah"}},
    {"malotrgo", "Izpis trgovske knjige", 3, made<Malotrgo>, {"&Izpisi", "-", "Izpis obrazca TDR"}},
    {"malotrde", "Izpis trgovske knjige na debelo", 3, made<Malotrde>, {"&Izpisi", "Izpis obrazca TDE"}},
    {"malots", "Izpis trgovske knjige za storitve", 3, made<Malots>, {"&Izpisi", "Izpis obrazca TS"}},
    {"maloblag", "Izpis blagajniškega dnevnika", 3, made<Maloblag>,
     {"&Izpisi", "Izpis blagajniškega dnevnika"}},
    {"nalepke", "Nalepke", 2, made<Nalepke>, {"&Izpisi", "Izpis nalepk"}},
    {"maloprom", "Izpis prometa po stopnjah", 3, made<Maloprom>,
     {"&Izpisi", "Izpis prometa maloprodaje po stopnjah"}},
    {"maloizka", "Izpis prometa po karticah", 3, made<Maloizka>,
     {"&Izpisi", "Izpis prometa maloprodaje po karticah"}},
    {"sklastrvcobra", "Izpis prometa maloprodaje skupaj za obračun", 2, stockReport,
     {"&Izpisi", "Izpis prometa maloprodaje skupaj za obračun"}},
    {"sklastrvcobrabl", "Izpis prometa maloprodaje blaga za obračun", 2, stockReport,
     {"&Izpisi", "Izpis prometa maloprodaje blaga za obračun"}},
    {"sklastrvcobrast", "Izpis prometa maloprodaje storitev za obračun", 2, stockReport,
     {"&Izpisi", "Izpis prometa maloprodaje storitev za obračun"}},
    {"malopopu", "Izpis popustov po paragonih", 3, made<Malopopu>,
     {"&Izpisi", "-", "Izpis popustov po paragonih"}},
    {"dobapopu", "Izpis popustov po dobavnicah", 3, made<Dobapopu>,
     {"&Izpisi", "Izpis popustov po dobavnicah"}},
    {"sklastrvc", "Izpis RVC po dobavnicah", 2, stockReport, {"&Izpisi", "Izpis RVC po dobavnicah"}},
    {"sklastrvcmalo", "Izpis RVC po maloprodaji", 2, stockReport, {"&Izpisi", "Izpis RVC po maloprodaji"}},
    {"analiza", "Analiza", 3, made<Analiza>, {"&Izpisi", "-", "Analize"}},
    // Šifranti
    {"siarti", "Artikli", 2, made<Siarti>, {"Ši&franti", "Artikli"}, {}, {7, "Vnos Artiklov"}},
    {"siartisest", "Sestavnice", 2, made<Siartisest>, {"Ši&franti", "Sestavnice"}},
    {"sigrup", "Glavne grupe", 2, made<Sigrup>, {"Ši&franti", "Glavne grupe"}},
    {"sipart", "Poslovni partnerji", 2, made<Sipart>,
     {"Ši&franti", "Poslovni partnerji"}, {}, {8, "Vnos Partnerjev"}},
    {"sidavk", "Tarifne številke", 2, made<Sidavk>,
     {"Ši&franti", "Tarifne številke"}, {}, {9, "Vnos Tarifnih številk"}},
    {"sivalu", "Valuta", 2, made<Sivalu>, {"Ši&franti", "Valuta"}, {}, {10, "Vnos valut plačil"}},
    {"siupor", "Uporabniki", 5, made<Siupor>, {"Ši&franti", "Uporabniki"}, {}, {11, "Vnos uporabnikov"}},
    {"siobre", "Obresti", 2, made<Siobre>, {"Ši&franti", "Obresti"}},
    {"sistm", "Stroškovna mesta", 2, made<Sistm>, {"Ši&franti", "Stroškovna mesta"}},
    {"sikopl", "Kontni plan", 2, made<Sikopl>, {"Ši&franti", "Kontni plan"}},
    {"sideen", "Denarne enote", 2, made<Sideen>, {"Ši&franti", "Denarne enote"}},
    {"sikart", "Plačilne kartice", 2, made<Sikart>, {"Ši&franti", "Plačilne kartice"}},
    // Orodja
    {"orinde", "Indeksiranje", 1, made<Orinde>, {"Oro&dja", "Indeksiranje"}, "Ctrl+I"},
    {"orskla", "Obnova skladišča", 1, stockRebuild, {"Oro&dja", "Obnova skladišča"}, {}, {}, modal},
    {"spremeni_leto", "Spremeni leto", 4, nullptr, {"Oro&dja", "-", "Spremeni leto"}},
    {"ornastav", "Nastavitev Številk Dokumentov", 4, made<Ornastav>,
     {"Oro&dja", "-", "Nastavitev številk dokumentov"}, {}, {}, modal},
    {"poda_nastavitev", "Nastavitev", 4, made<Nastavitev>, {"Oro&dja", "Nastavitev prenosov"}},
    {"poda", "Nastavitev ", 5, poda, {"Oro&dja", "Nastavitev imena"}, {}, {}, modal},
    {"prenos_v_novo_leto", "Prenos v novo leto", 5, nullptr,
     {"Oro&dja", "Prenos v novo leto"}, {}, {}, false, {"sklafilt", "orprenos"}},
    {"orknjigajta", "Prenos v glavno knjigo", 3, made<Orknjigajta>,
     {"Oro&dja", "-", "Prenos računov v glavno knjigo avtomatsko"}, {}, {}, modal},
    {"orknjigajtd", "Prenos v glavno knjigo", 1, made<Orknjigajtd>,
     {"Oro&dja", "Prenos računov v glavno knjigo z datoteko"}, {}, {}, modal},
    {"orknjigair", "Prenos v knjigo izdanih računov", 3, made<Orknjigair>,
     {"Oro&dja", "Prenos računov v knjigo izdanih računov"}, {}, {}, modal},
    {"ornalojta", "Prenos v glavno knjigo", 1, made<Ornalojta>,
     {"Oro&dja", "Prenos delovnih nalogov v glavno knjigo avtomatsko"}, {}, {}, modal},
    {"ornalojtd", "Prenos v glavno knjigo", 1, made<Ornalojtd>,
     {"Oro&dja", "Prenos delovnih nalogov v glavno knjigo z disketo"}, {}, {}, modal},
    {"orprev", "Prenos prevzemnic", 1, receiptPicker, {"Oro&dja", "-", "Izvoz prevzemnic"}, {}, {}, modal},
    {"orprevuvoz", "Uvoz prevzemnice", 1, made<Orprevuvoz>, {"Oro&dja", "Uvoz prevzemnice"}},
    {"brisanje_neaktivnih", "Brisanje neaktivnih artiklov", 1, nullptr,
     {"Oro&dja", "-", "Brisanje neaktivnih artiklov"}, {}, {}, false, {"sklafilt", "orartibrisi"}},
    {"siartigg", "Popravljanje artiklov", 5, made<Siartigg>, {"Oro&dja", "Popravljanje artiklov"}},
    {"orpreveri", "Preveri knjižbe", 1, postingCheck, {"Oro&dja", "Preveri knjižbe"}, {}, {}, modal},
    {"nadgradi_baze", "Nadgradi baze", 1, nullptr, {"Oro&dja", "Nadgradi baze"}},
    {"orzame", "Zamenjaj", 5, replacement, {"Oro&dja", "Zamenjaj"}},
    {"oblikovalnik_porocil", "Poročila", 4, designer<Designer::Kind::Report>, {"Oro&dja", "-", "Poročila"}},
    {"oblikovalnik_nalepk", "Nalepke", 4, designer<Designer::Kind::Labels>, {"Oro&dja", "Nalepke"}},
    {"spremeni_strukturo", "Spremeni strukturo", 5, structureEditor, {"Oro&dja", "-", "Spremeni strukturo"}},
    {"spremeni_tabelo", "Spremeni tabelo", 5, tableBrowser, {"Oro&dja", "Spremeni tabelo"}},
    // Pomoč: its Alt+P is taken by "Prodaja".
    {"pomoc", "Pomoč", 1, help, {"Pomoč", "Pomoč"}},
    {"zopvizi", "Vizitka", 1, about, {"Pomoč", "-", "Vizitka"}},
    // Opened by a key or by a procedure, not by a menu entry of their own.
    {"command_prompt", "", 5, console},
    {"sklafilt", "Počakaj trenutek", 5, stockEngine, {}, {}, {}, modal},
    {"orprenos", "Prenos v novo obdobje", 5, yearTransfer, {}, {}, {}, modal},
    {"orartibrisi", "Brisanje neaktivnih artiklov", 5, made<Orartibrisi>},
    {"besedilo", "", 5, text}, // log.txt or errors.txt, from the console
    // One invoice handed over, by its number: the invoice window's buttons, so at that window's
    // level, or the console.
    {"prenos_jta", "Prenos v glavno knjigo", 1, handOverOne<toLedger>, {}, {}, {}, modal},
    {"prenosir", "Prenos v knjigo izdanih računov", 1, handOverOne<toVatBook>, {}, {}, {}, modal},
    {"prenos_jt_racu", "Prenos v glavno knjigo", 5, handOverOne<toLedgerFiles>, {}, {}, {}, modal},
    // The ledger by file, and work orders: the older picker, the dialog that takes the files on
    // and the single hand-overs (the work order's button), for the console too.
    {"orknjigajt", "Prenos v glavno knjigo", 1, made<Orknjigajt>, {}, {}, {}, modal},
    {"prenos_jtd", "Prenos v glavno knjigo", 1, handOverOne<toOutbox>, {}, {}, {}, modal},
    {"prenos_jtda", "Prenos v Glavno knjigo", 1, ledgerDiskette, {}, {}, {}, modal},
    {"prenos_nalojta", "Prenos v glavno knjigo", 1, handOverOne<workOrderToLedger>, {}, {}, {}, modal},
    {"prenos_nalojtd", "Prenos v glavno knjigo", 1, handOverOne<workOrderToDiskette>, {}, {}, {}, modal},
    // Write-off, backup and restore: only the console opens them.
    {"orodpis", "Odpisovanje", 5, made<Orodpis>, {}, {}, {}, modal},
    {"orshra", "Shranjevanje", 5, made<Orshra>},
    {"orrest", "Restavriranje", 5, made<Orrest>},
    // One receipt to export, by its number: the receipt picker opens one for each chosen.
    {"prenos_prevd", "Izvoz prevzemnice", 1, receiptExport},
};
// clang-format on

} // namespace

// The span points into the table itself, which lasts as long as the program, so it may be kept. It
// includes the rows without a factory, and a caller must test make before using it. The rows hold
// Qt strings and lists built at start-up, so another file's static initialiser must not call this:
// it could run before the table is filled.
std::span<const Row> windowRows() {
    return rows;
}

// Each window bears its row's name, which F1 and the console go by: a window that took its family's
// name (the reports over the shared filter dialog) is given its own.
void provideWindows(Catalogue& c) {
    // Walks the table once and registers one wrapper for each row that has a factory. Nothing is
    // opened or built here; the windows come when the wrappers are called.
    for (const Row& r : rows) {
        // Rows such as "spremeni_leto" and "nadgradi_baze" have no factory, and a wrapper around a
        // null pointer would crash when opened. They are left for the start-up to provide under
        // the same name.
        if (!r.make) continue;
        // Row names are plain lower-case letters, digits and underscores, so Latin-1 reads them
        // rightly. It would not do for the captions, which hold letters such as č. The lower case
        // matters as well, because Console::open lowers what was typed before it looks the name
        // up.
        QString name = QString::fromLatin1(r.name);
        // The function pointer and the name are copied into the wrapper because it is called long
        // after this loop has ended. The catalogue is held by reference, so the wrapper must not
        // be used once the catalogue is gone.
        c.provide(name, [&c, make = r.make, name](Station& s, const QString& argument) {
            // Making holds references: the name belongs to this wrapper and the argument to the
            // caller. Both are good during the call, so a window that needs them later must take
            // copies and not keep the Making. The values follow the order of Making's members.
            QWidget* w = make({c, s, name, argument});
            // Null means the factory placed its window itself or had none, so there is nothing to
            // name. The name is set after the constructor has run, and so replaces whatever name
            // the class gave itself.
            if (w) w->setObjectName(name);
            return w;
        });
    }
}

} // namespace zop::app
