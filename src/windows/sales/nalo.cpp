#include "windows/sales/nalo.h"

#include "books/sales/invoice.h"
#include "books/sales/sales_line.h"
#include "books/schema/columns.h"
#include "books/schema/tables.h"
#include "books/station.h"
#include "books/stock/live_stock.h"
#include "core/errhand.h"
#include "core/prompt.h"
#include "store/cursor.h"
#include "store/workspace.h"
#include "ui/boxes.h"
#include "ui/grid.h"
#include "ui/list_box.h"
#include "ui/lookup.h"
#include "ui/print_choice.h"
#include "windows/sales/nalovnos.h"

#include <QPushButton>
#include <map>

namespace zop::windows::sales {

namespace col = zop::col;

Nalo::Nalo(books::Station& station)
    : DocumentWindow(station, QStringLiteral("nalo"), tables::dobaproi, tables::prevproi,
                     QStringLiteral("NALO"), QStringLiteral("Delovni nalog št. ")) {
    products_ = &workspace().cursorOver(tables::arti).orderBy(QStringLiteral("sif_ar"));
    date_ = &date("Datum dokumenta", col::datum_dok);
    product_ = &articleField("Šifra artikla", col::sif_ar);
    // Every code found, changed or not, a scale label's weighed article too, brings the product's
    // name and a quantity of 1.
    product_->valid([this](const books::Hit& hit) {
        if (hit.how == books::Hit::NotFound) return true;
        const QString name = hit.table[col::naz_ar];
        header().edit([&](store::Row& h) {
            h.set(col::naz_ar, name);
            h.set(col::kolicina, Decimal(1));
        });
        refresh();
        return true;
    });
    text("Naziv artikla", col::naz_ar);
    quantity_ = &numberField("Količina", col::kolicina);
    quantity_->mask(QStringLiteral("999,999,999,999,999.999"));
    seller_ = &userList("Prodajalec");
    costCentre("Stroškovno mesto");
    memo("Opombe", col::opombe);
    fixedFlag("Prenos v JT", col::prenos_jt);

    lineColumns({{"Šifra", col::sif_ar}, {"Naziv", col::naz_ar}, {"Količina", col::kolicina}});
    lineButton("Dodaj", "Dodaj vrstico", [this] {
        addMaterials();
    }).setShortcut(QKeySequence(QStringLiteral("Alt+D")));
    lineButton("Briši", "Briši vrstico", [this] {
        deleteLine();
    }).setShortcut(QKeySequence(QStringLiteral("Alt+B")));
    lineButton("Prenos v JT", "Prenos v glavno knjigo", [this] { toLedger(); });

    printWith([this] {
        return ui::PrintChoice({QStringLiteral("Nalog s cenami"), QStringLiteral("Nalog brez cen")}, this)
                           .run() == 1
                   ? QStringLiteral("NALO")
                   : QStringLiteral("NALO2");
    });
    opened();
}

void Nalo::newHeader(store::Row& header) {
    header.set(col::datum_dok, station().today());
}

// The stored order goes, not what this edit holds; the flag it sets is no change of this window's,
// so a later Save keeps it.
void Nalo::toLedger() {
    if (header().atEnd()) return;
    const std::int64_t n = number().toInt64();
    if (books::sales::workOrderHandedOver(station().connection(), n)) {
        prompter().error(QStringLiteral("Nalog je že prenesen v glavno knjigo"));
    } else if (station().openWith) {
        try {
            station().openWith(QStringLiteral("prenos_nalojta"), QString::number(n));
        } catch (const Error& e) {
            ERRHAND(prompter(), e);
        }
    } else {
        throw Error(ErrorCode::General, QStringLiteral("Okno prenos_nalojta ni na voljo"), {}, {});
    }
    header().refresh();
    refresh();
}

bool Nalo::findProduct() {
    return !header().atEnd() && products_->find(header()[col::sif_ar]);
}

void Nalo::addMaterials() {
    const bool noLines = lines().count() == 0;
    if (noLines && findProduct() && (*products_)[col::sestavljen] &&
        prompter().yes(QStringLiteral("Dodajanje"), QStringLiteral("Artikel ima sestavnico. Jo odprem?"),
                       Answer::Yes)) {
        const Decimal number = this->number(), times = header()[col::kolicina];
        store::Cursor& bill = workspace().cursorOver(tables::sest);
        bill.clearWhere().where(col::sif_ss, store::Condition::Eq, (*products_)[col::sif_ar]);
        std::vector<store::Row> parts;
        bill.forEach([&](const store::Row& r) { parts.push_back(r); });
        for (const store::Row& part : parts)
            lines().append([&](store::Row& l) {
                l.set(col::sif_dok, number);
                l.set(col::sif_ar, part[col::sif_ar]);
                l.set(col::naz_ar, part[col::naz_ar]);
                l.set(col::kolicina, part[col::kolicina] * times);
            });
        refresh();
        return;
    }
    addLine([this] { return Nalovnos(*this).run(); });
}

// Editing takes the saved order's stock back: Save applies it anew from the lines as they stand.
void Nalo::uredi() {
    if (header().atEnd()) return;
    if (findProduct())
        products_->edit([&](store::Row& a) {
            books::stock::receive(a, -header()[col::kolicina], -header()[col::znesek]);
        });
    for (bool on = lines().first(); on; on = lines().next()) {
        const Decimal q = lines()[col::kolicina];
        article().refresh();
        if (!article().atEnd()) article().edit([&](store::Row& a) { books::stock::issue(a, -q); });
    }
    DocumentWindow::uredi();
    date_->setFocus();
}

bool Nalo::headerComplete() {
    struct Need {
        bool missing;
        const char* message;
        QWidget* focus;
    } needs[] = {
        {header()[col::sif_ar].trimmed().isEmpty(), "Šifra Artikla je obvezen podatek", &product_->box()},
        {header()[col::sif_up].trimmed().isEmpty(), "Šifra prodajalca je obvezen podatek", seller_},
        {header()[col::kolicina].isZero(), "Količina je obvezen podatek", quantity_},
    };
    for (const Need& n : needs)
        if (n.missing) {
            prompter().error(QString::fromUtf8(n.message));
            n.focus->setFocus();
            return false;
        }
    return true;
}

// A material without a code, or with one the article list lacks, stops Save before anything moves.
bool Nalo::materialsKnown() {
    for (bool on = lines().first(); on; on = lines().next()) {
        const QString code = lines()[col::sif_ar];
        if (code.trimmed().isEmpty()) {
            prompter().error(QStringLiteral("Šifra Artikla je obvezen podatek ") + code);
            return false;
        }
        if (article().atEnd()) {
            prompter().error(QStringLiteral("Nisem našel v šifrantu ") + code);
            return false;
        }
    }
    return true;
}

// The materials out at their average price, each cut to what the lines before it left on hand,
// and the product in at their value.
void Nalo::costAndMove() {
    std::vector<store::Row> materials;
    std::vector<Decimal> prices;
    std::map<QString, Decimal> left;
    // The average as stored now: a receipt another station saved since Uredi counts. An issue
    // never changes an average, so what this order holds adds nothing to it.
    store::Workspace now(workspace().connection(), station().today());
    store::Cursor& stored = now.open(tables::arti).orderBy(QStringLiteral("sif_ar"));
    for (bool on = lines().first(); on; on = lines().next()) {
        const QString code = lines()[col::sif_ar];
        article().refresh(); // as stored now, unless this order holds it changed
        auto [at, fresh] = left.try_emplace(code, article()[col::sta_ar]);
        const Decimal wanted = lines()[col::kolicina];
        const Decimal kept = books::sales::materialKept(wanted, at->second);
        if (kept != wanted) {
            prompter().error(QStringLiteral("Na zalogi samo ") +
                             QString::fromStdString(books::sales::onlyInStock(at->second)) +
                             QStringLiteral(" artikla ") + code);
            lines().edit([&](store::Row& l) { l.set(col::kolicina, kept); });
        }
        at->second -= kept;
        article().edit([&](store::Row& a) { books::stock::issue(a, kept); });
        materials.push_back(lines().row());
        prices.push_back(stored.find(code) ? stored[col::povcena_ar] : article()[col::povcena_ar]);
    }
    Decimal m;
    header().edit([&](store::Row& h) { m = books::sales::costWorkOrder(h, materials, prices); });
    size_t i = 0;
    for (bool on = lines().first(); on; on = lines().next(), ++i)
        lines().edit([&](store::Row& l) { l.set(col::cena, materials[i][col::cena]); });
    if (findProduct()) {
        const Decimal q = header()[col::kolicina];
        products_->edit([&](store::Row& a) { books::stock::receive(a, q, m); });
    }
}

bool Nalo::save() {
    if (header().atEnd() || !headerComplete() || !materialsKnown()) return false;
    // What Save changes is taken back whole when the store refuses it, so a second Save does not
    // move the stock twice.
    if (store::SaveResult r = workspace().saveWith([this] { costAndMove(); }, savePlan()); !r) {
        prompter().error(r.message());
        refresh();
        return false;
    }
    enatoolbar();
    refresh();
    return true;
}

store::SavePlan Nalo::savePlan() const {
    store::SavePlan plan;
    plan.order = {QStringLiteral("prevproi"), QStringLiteral("arti"), QStringLiteral("dobaproi")};
    plan.recomputes = {{QStringLiteral("arti"), {QStringLiteral("povcena_ar")}, books::stock::averageAgain}};
    return plan;
}

} // namespace zop::windows::sales
