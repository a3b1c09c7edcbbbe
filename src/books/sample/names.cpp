/*
 * Holds four fixed word lists, each built on the first call of its function and handed out by
 * reference, so callers share one copy that lives until the program ends. The lists are
 * independent: nothing here ties a street to a town or a surname to a first name. Entries with
 * Slovenian letters are plain char literals, so whoever turns them into a QString has to read them
 * as UTF-8.
 */
#include "books/sample/names.h"

namespace zop::books::sample {

// The eight round post codes come first and the smaller places follow, but the list is not sorted
// throughout: 1270 stands after 1430. A lookup by post code therefore has to scan it.
const std::vector<Town>& towns() {
    static const std::vector<Town> list = {
        {1000, "Ljubljana"},
        {2000, "Maribor"},
        {3000, "Celje"},
        {4000, "Kranj"},
        {5000, "Nova Gorica"},
        {6000, "Koper"},
        {8000, "Novo mesto"},
        {9000, "Murska Sobota"},
        {1230, "Domžale"},
        {1240, "Kamnik"},
        {1290, "Grosuplje"},
        {1310, "Ribnica"},
        {1330, "Kočevje"},
        {1360, "Vrhnika"},
        {1370, "Logatec"},
        {1410, "Zagorje ob Savi"},
        {1420, "Trbovlje"},
        {1430, "Hrastnik"},
        {1270, "Litija"},
        {1210, "Ljubljana Šentvid"},
        {2250, "Ptuj"},
        {2270, "Ormož"},
        {2310, "Slovenska Bistrica"},
        {2380, "Slovenj Gradec"},
        {2390, "Ravne na Koroškem"},
        {2360, "Radlje ob Dravi"},
        {3210, "Slovenske Konjice"},
        {3230, "Šentjur"},
        {3270, "Laško"},
        {3310, "Žalec"},
        {3320, "Velenje"},
        {3250, "Rogaška Slatina"},
        {4220, "Škofja Loka"},
        {4240, "Radovljica"},
        {4260, "Bled"},
        {4270, "Jesenice"},
        {4290, "Tržič"},
        {5220, "Tolmin"},
        {5250, "Solkan"},
        {5270, "Ajdovščina"},
        {5280, "Idrija"},
        {6210, "Sežana"},
        {6230, "Postojna"},
        {6250, "Ilirska Bistrica"},
        {6310, "Izola"},
        {6320, "Portorož"},
        {6330, "Piran"},
        {8210, "Trebnje"},
        {8250, "Brežice"},
        {8270, "Krško"},
        {8290, "Sevnica"},
        {8340, "Črnomelj"},
        {8330, "Metlika"},
        {9220, "Lendava"},
        {9240, "Ljutomer"},
        {9250, "Gornja Radgona"},
    };
    return list;
}

// The first twenty are men's names and the last twenty women's. With Random::pick the position
// decides the result: a draw of 20 from the 40 gives Marija. Inserting or moving an entry changes
// what the same seed yields.
const std::vector<const char*>& firstNames() {
    static const std::vector<const char*> list = {
        "Janez",   "Marko", "Andrej", "Anton",  "Jože",  "Franc",  "Peter",  "Matej",   "Tomaž",  "Luka",
        "Boštjan", "Rok",   "Gregor", "Primož", "Miha",  "Jure",   "Aleš",   "Bojan",   "Dušan",  "Stanko",
        "Marija",  "Ana",   "Maja",   "Irena",  "Mojca", "Nataša", "Mateja", "Barbara", "Petra",  "Nina",
        "Katja",   "Špela", "Tanja",  "Alenka", "Vesna", "Darja",  "Urška",  "Metka",   "Jožica", "Sonja",
    };
    return list;
}

// One form serves both sexes, so any surname goes with any first name. Random::pick takes the
// remainder by the list's size, so a list used with it must never be empty.
const std::vector<const char*>& surnames() {
    static const std::vector<const char*> list = {
        "Novak",  "Horvat", "Kovačič",   "Krajnc",   "Zupančič", "Potočnik", "Kovač",   "Mlakar",  "Kos",
        "Vidmar", "Golob",  "Turk",      "Božič",    "Kralj",    "Korošec",  "Zupan",   "Bizjak",  "Hribar",
        "Kotnik", "Kavčič", "Rozman",    "Kastelic", "Oblak",    "Petek",    "Žagar",   "Hočevar", "Kolar",
        "Košir",  "Koren",  "Klemenčič", "Zajc",     "Knez",     "Medved",   "Zorko",   "Pirc",    "Sever",
        "Jereb",  "Petrič", "Majcen",    "Kranjc",   "Pintar",   "Mohorič",  "Vidic",   "Erjavec", "Babič",
        "Jerman", "Kobal",  "Leban",     "Rupnik",   "Tomažič",  "Vovk",     "Breznik", "Jelen",   "Zalar",
    };
    return list;
}

// Street names carry no house number. Some entries, such as Breg, are a single word without a word
// for street, so code must not expect one.
const std::vector<const char*>& streets() {
    static const std::vector<const char*> list = {
        "Cankarjeva cesta",
        "Prešernova ulica",
        "Trubarjeva cesta",
        "Glavni trg",
        "Tržaška cesta",
        "Celovška cesta",
        "Ulica heroja Tomšiča",
        "Partizanska cesta",
        "Kidričeva ulica",
        "Gregorčičeva ulica",
        "Vodnikova ulica",
        "Ljubljanska cesta",
        "Mariborska cesta",
        "Koroška cesta",
        "Šmartinska cesta",
        "Industrijska cesta",
        "Obrtna cesta",
        "Cesta na Brdo",
        "Kolodvorska ulica",
        "Levstikova ulica",
        "Jurčičeva ulica",
        "Gorenjska cesta",
        "Savska cesta",
        "Dolenjska cesta",
        "Ob železnici",
        "Pod gradom",
        "Vrtna ulica",
        "Sončna pot",
        "Lipica",
        "Breg",
    };
    return list;
}

} // namespace zop::books::sample
