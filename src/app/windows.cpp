#include "app/windows.h"

#include "ui/child_window.h"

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
using namespace windows::shell;

QWidget* mainWindowOf(const Catalogue& c) {
    return c.area() ? c.area()->window() : nullptr;
}

// What the console may open: the catalogue's windows, each at its menu level.
books::console::Windows consoleWindows(Catalogue& c) {
    return {[&c](const QString& name) -> std::optional<books::console::WindowEntry> {
                const Entry* e = c.find(name);
                if (!e) return std::nullopt;
                return books::console::WindowEntry{e->onMenu, e->level};
            },
            [&c](const QString& name, const QString& argument) { c.open(name, argument); }};
}

template <class W> void codeList(Catalogue& c, const char* name) {
    c.provide(QString::fromLatin1(name), [](Station& s, const QString&) { return new W(s); });
}

void provideCodeLists(Catalogue& c) {
    using namespace windows::masterdata;
    codeList<Sidavk>(c, "sidavk");
    codeList<Sivalu>(c, "sivalu");
    codeList<Sistm>(c, "sistm");
    codeList<Sideen>(c, "sideen");
    codeList<Sikart>(c, "sikart");
    codeList<Sipart>(c, "sipart");
    codeList<Siupor>(c, "siupor");
    codeList<Sikopl>(c, "sikopl");
    codeList<Siobre>(c, "siobre");
    codeList<Siarti>(c, "siarti");
    codeList<Sigrup>(c, "sigrup");
    codeList<Siartisest>(c, "siartisest");
    codeList<Siartigg>(c, "siartigg");
}

void provideDocuments(Catalogue& c) {
    c.provide(QStringLiteral("prev"),
              [](Station& s, const QString&) { return new windows::purchasing::Prev(s); });
    c.provide(QStringLiteral("prevpre"),
              [](Station& s, const QString&) { return new windows::purchasing::Prevpre(s); });
    c.provide(QStringLiteral("previz"),
              [](Station& s, const QString&) { return new windows::purchasing::Previz(s); });
    c.provide(QStringLiteral("racu"), [](Station& s, const QString&) { return new windows::sales::Racu(s); });
    c.provide(QStringLiteral("racupre"),
              [](Station& s, const QString&) { return new windows::sales::Racupre(s); });
    c.provide(QStringLiteral("dobapre"),
              [](Station& s, const QString&) { return new windows::sales::Dobapre(s); });
    c.provide(QStringLiteral("dobaiz"),
              [](Station& s, const QString&) { return new windows::sales::Dobaiz(s); });
    // Proformas, their review and prints.
    c.provide(QStringLiteral("pred"), [](Station& s, const QString&) { return new windows::sales::Pred(s); });
    c.provide(QStringLiteral("predpre"),
              [](Station& s, const QString&) { return new windows::sales::Predpre(s); });
    c.provide(QStringLiteral("prediz"),
              [](Station& s, const QString&) { return new windows::sales::Prediz(s); });
    // Work orders and service orders, their reviews and the work-order report.
    c.provide(QStringLiteral("nalo"), [](Station& s, const QString&) { return new windows::sales::Nalo(s); });
    c.provide(QStringLiteral("nalopre"),
              [](Station& s, const QString&) { return new windows::sales::Nalopre(s); });
    c.provide(QStringLiteral("naloiz"),
              [](Station& s, const QString&) { return new windows::sales::Naloiz(s); });
    c.provide(QStringLiteral("serv"), [](Station& s, const QString&) { return new windows::sales::Serv(s); });
    c.provide(QStringLiteral("servpre"),
              [](Station& s, const QString&) { return new windows::sales::Servpre(s); });
    // Customer orders, their review and the open quantities.
    c.provide(QStringLiteral("prej"), [](Station& s, const QString&) { return new windows::sales::Prej(s); });
    c.provide(QStringLiteral("prejpre"),
              [](Station& s, const QString&) { return new windows::sales::Prejpre(s); });
    c.provide(QStringLiteral("prejiz"),
              [](Station& s, const QString&) { return new windows::sales::Prejiz(s); });
    // Goods on loan, their review and prints.
    c.provide(QStringLiteral("reve"), [](Station& s, const QString&) { return new windows::sales::Reve(s); });
    c.provide(QStringLiteral("revepre"),
              [](Station& s, const QString&) { return new windows::sales::Revepre(s); });
    c.provide(QStringLiteral("reveiz"),
              [](Station& s, const QString&) { return new windows::sales::Reveiz(s); });
    // Orders to suppliers and their prints.
    c.provide(QStringLiteral("naro"),
              [](Station& s, const QString&) { return new windows::purchasing::Naro(s); });
    c.provide(QStringLiteral("naroiz"),
              [](Station& s, const QString&) { return new windows::purchasing::Naroiz(s); });
    c.provide(QStringLiteral("naroizdo"),
              [](Station& s, const QString&) { return new windows::purchasing::Naroizdo(s); });
    c.provide(QStringLiteral("naropre"),
              [](Station& s, const QString&) { return new windows::purchasing::Naropre(s); });
    // The opening balance and price levelling.
    c.provide(QStringLiteral("zace"),
              [](Station& s, const QString&) { return new windows::purchasing::Zace(s); });
    c.provide(QStringLiteral("nive"),
              [](Station& s, const QString&) { return new windows::purchasing::Nive(s); });
    c.provide(QStringLiteral("kons"),
              [](Station& s, const QString&) { return new windows::purchasing::Kons(s); });
    c.provide(QStringLiteral("konsiz"),
              [](Station& s, const QString&) { return new windows::purchasing::Konsiz(s); });
    c.provide(QStringLiteral("konspre"),
              [](Station& s, const QString&) { return new windows::purchasing::Konspre(s); });
    // Credit and debit notes.
    c.provide(QStringLiteral("dobr"), [](Station& s, const QString&) { return new windows::sales::Dobr(s); });
    c.provide(QStringLiteral("dobrpre"),
              [](Station& s, const QString&) { return new windows::sales::Dobrpre(s); });
}

// "Poročila" and "Nalepke": after the file question, the designer with its own pads on the bar
// ("Poročila" keeps "Uredi" and "Premiki" behind them), the program's coming back when it closes.
QWidget* designer(const Catalogue& c, Station& s, Designer::Kind kind) {
    Designer* d = openDesigner(s, kind);
    if (!d) return nullptr;
    if (auto* main = dynamic_cast<MainWindow*>(mainWindowOf(c)))
        main->lendMenuBar(*d, d->menus(), kind == Designer::Kind::Report);
    return d;
}

void provideTransfers(Catalogue& c) {
    using namespace windows::transfers;
    c.provide(QStringLiteral("orknjigajta"), [](Station& s, const QString&) { return new Orknjigajta(s); });
    c.provide(QStringLiteral("orknjigair"), [](Station& s, const QString&) { return new Orknjigair(s); });
    // The year transfer and the sweep, each after the stock engine's run.
    c.provide(QStringLiteral("orprenos"), [](Station& s, const QString&) { return Orprenos::open(s); });
    c.provide(QStringLiteral("orartibrisi"), [](Station& s, const QString&) { return new Orartibrisi(s); });
    const std::pair<const char*, windows::transfers::Kind (*)()> single[] = {
        {"prenos_jta", &toLedger},
        {"prenosir", &toVatBook},
        {"prenos_jt_racu", &toLedgerFiles},
        {"prenos_jtd", [] { return toTransferFiles(devices::outbox()); }},
        {"prenos_nalojta", &workOrderToLedger},
        {"prenos_nalojtd", &workOrderToDiskette}};
    for (const auto& [name, kind] : single)
        c.provide(QString::fromLatin1(name), [&c, kind](Station& s, const QString& invoice) -> QWidget* {
            handOver(s, kind(), invoiceArgument(invoice), mainWindowOf(c));
            return nullptr;
        });
    c.provide(QStringLiteral("orknjigajt"), [](Station& s, const QString&) { return new Orknjigajt(s); });
    c.provide(QStringLiteral("orknjigajtd"), [](Station& s, const QString&) { return new Orknjigajtd(s); });
    c.provide(QStringLiteral("prenos_jtda"),
              [](Station& s, const QString&) { return new Prenos_jtda(s, devices::outbox()); });
    c.provide(QStringLiteral("ornalojta"), [](Station& s, const QString&) { return new Ornalojta(s); });
    c.provide(QStringLiteral("ornalojtd"), [](Station& s, const QString&) { return new Ornalojtd(s); });
    // Receipts between installations: the picker runs to its end, then each chosen receipt gets an
    // export window of its own in the main window's area.
    c.provide(QStringLiteral("orprev"), [&c](Station& s, const QString&) -> QWidget* {
        Orprev picker(s);
        picker.setParent(mainWindowOf(c), picker.windowFlags());
        ui::focusFirstField(&picker);
        picker.exec();
        for (std::int64_t n : picker.toExport())
            c.open(QStringLiteral("prenos_prevd"), QString::number(n));
        return nullptr;
    });
    c.provide(QStringLiteral("prenos_prevd"), [](Station& s, const QString& receipt) {
        return new Prenos_prevd(s, receiptArgument(receipt));
    });
    c.provide(QStringLiteral("orprevuvoz"), [](Station& s, const QString&) { return new Orprevuvoz(s); });
}

// Re-indexing, the number settings, write-off, backup and restore.
void provideTools(Catalogue& c) {
    using namespace windows::tools;
    c.provide(QStringLiteral("orinde"), [](Station& s, const QString&) { return new Orinde(s); });
    c.provide(QStringLiteral("ornastav"), [](Station& s, const QString&) { return new Ornastav(s); });
    c.provide(QStringLiteral("orodpis"), [](Station& s, const QString&) { return new Orodpis(s); });
    c.provide(QStringLiteral("orshra"), [](Station& s, const QString&) { return new Orshra(s); });
    c.provide(QStringLiteral("orrest"), [](Station& s, const QString&) { return new Orrest(s); });
}

} // namespace

// One line per window; a modal one runs to its end where it is opened, a modeless one becomes a
// child window. A factory that places its window itself gives back nothing.
void provideWindows(Catalogue& c) {
    // At the start the settings file it found, before the databases are open; from the menu none.
    c.provide(QStringLiteral("poda"), [](Station& s, const QString& file) -> QWidget* {
        if (!s.hasDatabases()) return new Poda(s.installation(), s.prompter(), file);
        return new Poda(s);
    });
    c.provide(QStringLiteral("poda_nastavitev"),
              [](Station& s, const QString&) { return new Nastavitev(s); });
    c.provide(QStringLiteral("command_prompt"),
              [&c](Station& s, const QString&) { return new Command_prompt(s, consoleWindows(c)); });
    c.provide(QStringLiteral("zopvizi"), [&c](Station&, const QString&) -> QWidget* {
        openAbout(mainWindowOf(c));
        return nullptr;
    });
    c.provide(QStringLiteral("pomoc"), [&c](Station&, const QString& window) -> QWidget* {
        showHelp(window, mainWindowOf(c));
        return nullptr;
    });
    c.provide(QStringLiteral("besedilo"), [](Station& s, const QString& file) -> QWidget* {
        QString name = file.isEmpty() ? QStringLiteral("log.txt") : file.toLower();
        if (name != QLatin1String("log.txt") && name != QLatin1String("errors.txt"))
            throw Error(ErrorCode::General, QStringLiteral("Okno besedilo kaže log.txt ali errors.txt"),
                        QStringLiteral("open besedilo ") + file);
        return new TextWindow(s, name);
    });
    provideCodeLists(c);
    provideTools(c);
    provideTransfers(c);
    provideDocuments(c);
    c.provide(QStringLiteral("malo"), [](Station& s, const QString&) -> QWidget* {
        auto* till = new windows::retail::Malo(s);
        till->setWindowState(Qt::WindowMaximized);
        return till;
    });
    // The retail back office: receipt review, deposits, day close.
    c.provide(QStringLiteral("malopre"),
              [](Station& s, const QString&) { return new windows::retail::Malopre(s); });
    c.provide(QStringLiteral("malopolo"),
              [](Station& s, const QString&) { return new windows::retail::Malopolo(s); });
    c.provide(QStringLiteral("malozakl"),
              [](Station& s, const QString&) { return new windows::retail::Malozakl(s); });
    c.provide(QStringLiteral("doba"), [](Station& s, const QString&) { return new windows::sales::Doba(s); });
    // The retail books and reports.
    c.provide(QStringLiteral("malotrgo"),
              [](Station& s, const QString&) { return new windows::retail::Malotrgo(s); });
    c.provide(QStringLiteral("malots"),
              [](Station& s, const QString&) { return new windows::retail::Malots(s); });
    c.provide(QStringLiteral("malotrde"),
              [](Station& s, const QString&) { return new windows::retail::Malotrde(s); });
    c.provide(QStringLiteral("maloblag"),
              [](Station& s, const QString&) { return new windows::retail::Maloblag(s); });
    c.provide(QStringLiteral("maloiz"),
              [](Station& s, const QString&) { return new windows::retail::Maloiz(s); });
    c.provide(QStringLiteral("maloprom"),
              [](Station& s, const QString&) { return new windows::retail::Maloprom(s); });
    c.provide(QStringLiteral("malopopu"),
              [](Station& s, const QString&) { return new windows::retail::Malopopu(s); });
    c.provide(QStringLiteral("maloizka"),
              [](Station& s, const QString&) { return new windows::retail::Maloizka(s); });
    // The stock engine takes its parameter as the argument; none means 0.
    c.provide(QStringLiteral("sklafilt"), [&c](Station& s, const QString& param) -> QWidget* {
        windows::stock::runStockEngine(s, param.trimmed().toInt(), c.area());
        return nullptr;
    });
    c.provide(QStringLiteral("orskla"), [&c](Station& s, const QString&) -> QWidget* {
        windows::stock::rebuildStock(s, c.area());
        return nullptr;
    });
    // The posting check, which then shows errors.txt, and the article-code replacement.
    c.provide(QStringLiteral("orpreveri"), [&c](Station& s, const QString&) -> QWidget* {
        windows::transfers::checkPostings(s, c.area());
        return nullptr;
    });
    c.provide(QStringLiteral("orzame"),
              [](Station& s, const QString&) -> QWidget* { return windows::transfers::Orzame::open(s); });
    // The inventory count, its count sheets and the label queue.
    c.provide(QStringLiteral("inve"), [](Station& s, const QString&) { return new windows::stock::Inve(s); });
    c.provide(QStringLiteral("invepopi"),
              [](Station& s, const QString&) { return new windows::stock::Invepopi(s); });
    c.provide(QStringLiteral("nalepke"),
              [](Station& s, const QString&) { return new windows::stock::Nalepke(s); });
    for (const QString& name : windows::stock::stockReportNames())
        c.provide(name,
                  [name](Station& s, const QString&) { return new windows::stock::StockReport(s, name); });
    c.provide(QStringLiteral("analiza"),
              [](Station& s, const QString&) { return new windows::stock::Analiza(s); });
    c.provide(QStringLiteral("dobapopu"),
              [](Station& s, const QString&) { return new windows::stock::Dobapopu(s); });
    c.provide(QStringLiteral("oblikovalnik_porocil"),
              [&c](Station& s, const QString&) { return designer(c, s, Designer::Kind::Report); });
    c.provide(QStringLiteral("oblikovalnik_nalepk"),
              [&c](Station& s, const QString&) { return designer(c, s, Designer::Kind::Labels); });
    c.provide(QStringLiteral("spremeni_tabelo"), [&c](Station& s, const QString&) -> QWidget* {
        openTableBrowser(s, c.area());
        return nullptr;
    });
    c.provide(QStringLiteral("spremeni_strukturo"), [&c](Station& s, const QString&) -> QWidget* {
        openStructureEditor(s, c.area());
        return nullptr;
    });
}

} // namespace zop::app
