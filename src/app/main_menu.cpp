#include "app/main_menu.h"

#include "app/catalogue.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace zop::app {

namespace {

// An entry opens a catalogue window; a drop-down holds entries; "-" is a separator line. The '&'
// marks the access letter.
struct Node {
    const char* text;
    const char* name = nullptr;
    const char* key = nullptr;
    std::vector<Node> below = {};
};

Node win(const char* text, const char* name, const char* key = nullptr) {
    return {text, name, key};
}
Node down(const char* text, std::vector<Node> below) {
    return {text, nullptr, nullptr, std::move(below)};
}
const Node line{"-"};

// The pads of the bar, left to right, before "Konec". The key Alt+N of "Inventura" and Alt+P of
// "Pomoč" are taken by "Nabava" and "Prodaja"; with the bar active, typing the letter again goes
// on to the other pad.
std::vector<Node> pads() {
    return {
        down("&Nabava", {down("Prevzem", {win("Vnos", "prev"), win("Pregled", "prevpre")}), line,
                         down("Naročila", {win("Vnos", "naro"), win("Pregled", "naropre"),
                                           win("Izpis obveznosti", "naroizdo")}),
                         line, win("Začetno stanje", "zace"), line,
                         down("Konsignacija", {win("Vnos", "kons"), win("Pregled", "konspre")}), line,
                         win("Nivelacija", "nive")}),
        down("P&roizvodnja",
             {down("Proizvodnja", {win("Delovni nalogi", "nalo"), win("Pregled", "nalopre")})}),
        down("&Prodaja", {down("Izdaja", {win("Vnos", "doba", "Ctrl+D"), win("Pregled", "dobapre")}), line,
                          down("Račun", {win("Vnos", "racu"), win("Pregled", "racupre")}), line,
                          down("Predračuni", {win("Vnos", "pred"), win("Pregled", "predpre")}), line,
                          down("Prejeta naročila", {win("Vnos", "prej"), win("Pregled", "prejpre"),
                                                    win("Izpis obveznosti", "prejiz")}),
                          line, down("Reklamacije", {win("Vnos", "dobr"), win("Pregled", "dobrpre")}), line,
                          down("Maloprodaja", {win("Vnos", "malo", "Ctrl+B"), win("Pregled", "malopre"),
                                               win("Polog", "malopolo"), win("Zaključek", "malozakl")}),
                          line, down("Reverz", {win("Vnos", "reve"), win("Pregled", "revepre")})}),
        down("&Servis", {win("Vnos", "serv"), win("Pregled", "servpre")}),
        down("I&nventura", {win("Vnos inventure", "inve"), win("Izpis popisnih listov", "invepopi")}),
        down("&Izpisi",
             {win("Izpis Nabave", "previz"),
              win("Izpis Prodaje", "dobaiz"),
              win("Izpis Maloprodaje", "maloiz"),
              win("Izpis Konsignacije", "konsiz"),
              win("Izpis Reverzov", "reveiz"),
              win("Izpis Delovnih Nalogov", "naloiz"),
              line,
              win("Izpis Naročil", "naroiz"),
              win("Izpis Predračunov", "prediz"),
              line,
              win("Izpis skladiščnega stanja", "sklasta"),
              win("Izpis skladiščnega stanja po nabavni vrednosti", "sklastna"),
              win("Izpis skladiščnega stanja po maloprodajni vrednosti", "sklastma"),
              win("Izpis skladiščnega stanja po maloprodajni vrednosti brez reverzov", "sklastmare"),
              win("Izpis skladiščnih kartic", "skla"),
              win("Izpis skladiščnih kartic po MPC", "sklama"),
              win("Izpis dobavnic po nabavnih cenah", "temeiz"),
              line,
              win("Izpis obrazca TDR", "malotrgo"),
              win("Izpis obrazca TDE", "malotrde"),
              win("Izpis obrazca TS", "malots"),
              win("Izpis blagajniškega dnevnika", "maloblag"),
              win("Izpis nalepk", "nalepke"),
              win("Izpis prometa maloprodaje po stopnjah", "maloprom"),
              win("Izpis prometa maloprodaje po karticah", "maloizka"),
              win("Izpis prometa maloprodaje skupaj za obračun", "sklastrvcobra"),
              win("Izpis prometa maloprodaje blaga za obračun", "sklastrvcobrabl"),
              win("Izpis prometa maloprodaje storitev za obračun", "sklastrvcobrast"),
              line,
              win("Izpis popustov po paragonih", "malopopu"),
              win("Izpis popustov po dobavnicah", "dobapopu"),
              win("Izpis RVC po dobavnicah", "sklastrvc"),
              win("Izpis RVC po maloprodaji", "sklastrvcmalo"),
              line,
              win("Analize", "analiza")}),
        down("Ši&franti",
             {win("Artikli", "siarti"), win("Sestavnice", "siartisest"), win("Glavne grupe", "sigrup"),
              win("Poslovni partnerji", "sipart"), win("Tarifne številke", "sidavk"), win("Valuta", "sivalu"),
              win("Uporabniki", "siupor"), win("Obresti", "siobre"), win("Stroškovna mesta", "sistm"),
              win("Kontni plan", "sikopl"), win("Denarne enote", "sideen"),
              win("Plačilne kartice", "sikart")}),
        down("Oro&dja", {win("Indeksiranje", "orinde", "Ctrl+I"),
                         win("Obnova skladišča", "orskla"),
                         line,
                         win("Spremeni leto", "spremeni_leto"),
                         line,
                         win("Nastavitev številk dokumentov", "ornastav"),
                         win("Nastavitev prenosov", "poda_nastavitev"),
                         win("Nastavitev imena", "poda"),
                         win("Prenos v novo leto", "prenos_v_novo_leto"),
                         line,
                         win("Prenos računov v glavno knjigo avtomatsko", "orknjigajta"),
                         win("Prenos računov v glavno knjigo z datoteko", "orknjigajtd"),
                         win("Prenos računov v knjigo izdanih računov", "orknjigair"),
                         win("Prenos delovnih nalogov v glavno knjigo avtomatsko", "ornalojta"),
                         win("Prenos delovnih nalogov v glavno knjigo z disketo", "ornalojtd"),
                         line,
                         win("Izvoz prevzemnic", "orprev"),
                         win("Uvoz prevzemnice", "orprevuvoz"),
                         line,
                         win("Brisanje neaktivnih artiklov", "brisanje_neaktivnih"),
                         win("Popravljanje artiklov", "siartigg"),
                         win("Preveri knjižbe", "orpreveri"),
                         win("Nadgradi baze", "nadgradi_baze"),
                         win("Zamenjaj", "orzame"),
                         line,
                         win("Poročila", "oblikovalnik_porocil"),
                         win("Nalepke", "oblikovalnik_nalepk"),
                         line,
                         win("Spremeni strukturo", "spremeni_strukturo"),
                         win("Spremeni tabelo", "spremeni_tabelo")}),
        down("Pomoč", {win("Pomoč", "pomoc"), line, win("Vizitka", "zopvizi")}),
    };
}

// A drop-down is gated by the least level among the entries below it.
int gateOf(const Node& n, const Catalogue& catalogue) {
    if (n.name) return catalogue.levelOf(QString::fromUtf8(n.name));
    int least = 99;
    for (const Node& b : n.below)
        if (b.name || !b.below.empty()) least = std::min(least, gateOf(b, catalogue));
    return least;
}

QString plain(const char* text) {
    return QString::fromUtf8(text).remove(QLatin1Char('&'));
}

void fill(QMenu& menu, const std::vector<Node>& below, const Catalogue& catalogue,
          const MenuActions& actions) {
    for (const Node& n : below) {
        if (!n.name && n.below.empty()) {
            menu.addSeparator();
            continue;
        }
        if (!n.name) {
            QMenu* sub = menu.addMenu(QString::fromUtf8(n.text));
            sub->setObjectName(plain(n.text));
            sub->menuAction()->setEnabled(catalogue.reaches(gateOf(n, catalogue)));
            fill(*sub, n.below, catalogue, actions);
            continue;
        }
        QString name = QString::fromUtf8(n.name);
        QAction* a = menu.addAction(QString::fromUtf8(n.text));
        a->setObjectName(name);
        if (n.key) {
            QKeySequence key(QString::fromLatin1(n.key));
            a->setShortcut(key);
            // Shown at the right of the entry as "CTRL+D", as the clerks know it.
            a->setText(a->text() + u'\t' + key.toString(QKeySequence::PortableText).toUpper());
        }
        a->setEnabled(catalogue.mayOpen(name));
        QObject::connect(a, &QAction::triggered, &menu, [open = actions.open, name] { open(name); });
    }
}

} // namespace

void buildMainMenu(QMenuBar& bar, const Catalogue& catalogue, const MenuActions& actions) {
    bar.clear();
    for (const Node& pad : pads()) {
        QMenu* menu = bar.addMenu(QString::fromUtf8(pad.text));
        menu->setObjectName(plain(pad.text));
        menu->menuAction()->setObjectName(plain(pad.text));
        menu->menuAction()->setEnabled(catalogue.reaches(gateOf(pad, catalogue)));
        fill(*menu, pad.below, catalogue, actions);
    }
    QAction* konec = bar.addAction(QStringLiteral("&Konec"));
    konec->setObjectName(QStringLiteral("Konec"));
    QObject::connect(konec, &QAction::triggered, &bar, [konec = actions.konec] { konec(); });
}

} // namespace zop::app
