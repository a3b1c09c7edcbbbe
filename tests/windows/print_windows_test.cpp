// Every shipped layout whose window is built runs through that window over the sample firm, over the
// rows the window itself hands it; the others run over their declared source in the layouts test
// until their windows come. A new layout that is in neither list fails here.
#include "books/station.h"
#include "books/stock/label_queue.h"
#include "core/format.h"
#include "printing/sample_firm.h"
#include "report/layout.h"
#include "report/output.h"
#include "report/report.h"
#include "store/cursor.h"
#include "support/expected_prompts.h"
#include "ui/boxes.h"
#include "ui/field.h"
#include "ui/label_print.h"
#include "ui/preview_print.h"
#include "ui/print_run.h"
#include "windows/masterdata/accounts.h"
#include "windows/masterdata/partners.h"
#include "windows/masterdata/siarti.h"
#include "windows/masterdata/sigrup.h"
#include "windows/masterdata/small_lists.h"
#include "windows/masterdata/users.h"
#include "windows/purchasing/kons.h"
#include "windows/purchasing/konsiz.h"
#include "windows/purchasing/naro.h"
#include "windows/purchasing/naroiz.h"
#include "windows/purchasing/naroizdo.h"
#include "windows/purchasing/nive.h"
#include "windows/purchasing/prev.h"
#include "windows/purchasing/previz.h"
#include "windows/purchasing/prevpre.h"
#include "windows/purchasing/zace.h"
#include "windows/retail/malopolo.h"
#include "windows/retail/malopre.h"
#include "windows/retail/retail_books.h"
#include "windows/retail/retail_reports.h"
#include "windows/sales/doba.h"
#include "windows/sales/dobapre.h"
#include "windows/sales/dobr.h"
#include "windows/sales/nalo.h"
#include "windows/sales/naloiz.h"
#include "windows/sales/pred.h"
#include "windows/sales/predpre.h"
#include "windows/sales/prej.h"
#include "windows/sales/prejpre.h"
#include "windows/sales/racu.h"
#include "windows/sales/racupre.h"
#include "windows/sales/reve.h"
#include "windows/sales/revepre.h"
#include "windows/sales/serv.h"
#include "windows/stock/dobapopu.h"
#include "windows/stock/inve.h"
#include "windows/stock/invepopi.h"
#include "windows/stock/stock_reports.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

namespace zop::windows {
namespace {

using books::printing::test::sampleFirm;

// What no window prints yet, what the till prints only after a sale (its own tests print the
// receipt), and the pieces other layouts include: run over their declared source in the layouts test.
const std::set<QString> withoutWindow = {"sest", "glava", "malo", "malozav", "promet_obracun"};

// Copies the rows out in cursor order, so the vector stands on its own and a layout gets the
// window's rows in the order the window holds them.
std::vector<store::Row> everyRow(store::Cursor& rows) {
    std::vector<store::Row> out;
    rows.forEach([&](const store::Row& r) { out.push_back(r); });
    return out;
}

// The helpers don't print. Each returns a function that takes a layout's name, builds its window
// when called and hands back the printed text, so filling the map in the test opens no window. A
// window lives for one call, but station and prompts are shared by every layout of the test, and
// whatever a helper changes on them has to be put back. The functions capture this and can't
// outlive the fixture.
class PrintWindows : public ::testing::Test {
protected:
    // Declared before station, which is constructed with it; members are built in this order and
    // destroyed in reverse.
    testing::ExpectedPrompts prompts;
    books::Station station{*sampleFirm().installation, sampleFirm().data, *sampleFirm().connection, prompts};

    // Runs before the test body, so every window is built on a station that is already logged in.
    void SetUp() override { station.logIn({QStringLiteral("1"), QStringLiteral("Test"), 5}); }

    // A code list's layout over every row of its window.
    template <class W> std::function<QString(const QString&)> codeList() {
        return [this](const QString& layout) {
            W w(station);
            // The window's own cursor is walked to its end here, whereas a document window's
            // reportOf takes no rows and works from where its header stands.
            return w.reportOf(layout, everyRow(w.rows()), report::Medium::Text).text();
        };
    }
    // A document's layout over the last document of its window.
    template <class W> std::function<QString(const QString&)> document() {
        return [this](const QString& layout) {
            W w(station);
            // reportOf isn't told which document to print, so the header has to be moved first.
            w.header().last();
            return w.reportOf(layout, report::Medium::Text).text();
        };
    }
    // The opening balance's layouts over its whole list.
    std::function<QString(const QString&)> openingBalance() {
        return [this](const QString& layout) {
            purchasing::Zace w(station);
            return w.reportOf(layout, report::Medium::Text).text();
        };
    }
    // A review's print on the first partner whose documents it prints.
    template <class W> std::function<QString(const QString&)> review() {
        return [this](const QString& layout) {
            W w(station);
            // The loop has no body; the work is in its condition. If the first two partners have
            // no documents and the third has some, it calls first(), next(), next() and stops on
            // the third. If no partner has any, next() ends it by returning false.
            for (bool on = w.partner().first(); on && w.documents().count() == 0; on = w.partner().next()) {
            }
            // The loop moved the partner cursor directly, not through the window's controls, so
            // the window is refreshed before it prints.
            w.refresh();
            return w.reportOf(layout, report::Medium::Text).text();
        };
    }
    // A print window's layout with no bound filled.
    template <class W> std::function<QString(const QString&)> filterReport() {
        return [this](const QString& layout) {
            // The unnamed window lives to the end of this statement, so the text is taken while it
            // still exists.
            return W(station).reportOf(layout, report::Medium::Text).text();
        };
    }
    // The consignment receipt's second print.
    std::function<QString(const QString&)> odjava() {
        return [this](const QString& layout) {
            purchasing::Kons w(station);
            w.header().last();
            w.choosePrint(2);
            return w.reportOf(layout, report::Medium::Text).text() + w.layout();
        };
    }
    // A print window's layout over the rows it builds for its run: "Natisni" with the print dialog
    // cancelled, after the order option `order` where it has one, over the year when it asks dates.
    template <class W> std::function<QString(const QString&)> printWindow(int order = 0) {
        // The layout name is left unused: the window picks its layout from its own options. The
        // order in the map must therefore suit the key, as with 1 for "maloizar" and 3 for
        // "maloizdo".
        return [this, order](const QString&) {
            // Kept because the station goes on to serve the layouts that follow.
            ui::PrintDialog saved = station.printDialog;
            station.printDialog = [](QPrinter&, QWidget*) { return false; };
            W w(station);
            // 0 means the window has no order option to choose. With 1 the button named
            // "urejeno_1" is clicked; it must exist, as the pointer is used unchecked.
            if (order) w.template findChild<QRadioButton*>(QStringLiteral("urejeno_%1").arg(order))->click();
            // A window that asks no dates has neither box and passes through the loop untouched.
            for (const char* d : {"datum1", "datum2"})
                if (auto* box = w.template findChild<ui::DateBox*>(QLatin1String(d))) {
                    // d[5] is the digit that ends the name: "datum1" gives 1 January 2000 and
                    // "datum2" gives 31 December 2100. Renaming the boxes would break this choice
                    // as well as the search.
                    box->setText(formatDate(d[5] == '1' ? QDate(2000, 1, 1) : QDate(2100, 12, 31)));
                    box->leave();
                }
            // The '&' that marks a button's shortcut is removed from a copy of the caption, so
            // "&Natisni" matches too and the button keeps its text.
            for (QPushButton* b : w.template findChildren<QPushButton*>())
                if (b->text().remove('&') == QLatin1String("Natisni")) b->click();
            // If the click led to no run, the result below is a null string, which the test counts
            // as a failure; a run of three pages gives "3 strani".
            station.printDialog = saved;
            // A paper report has no text; that it stands at all says the layout took the rows.
            return w.lastRun() ? QStringLiteral("%1 strani").arg(w.lastRun()->report().pageCount())
                               : QString();
        };
    }
    // A date-range report's layout over the rows its "Natisni" reads, from 2000 to 2100.
    template <class W> std::function<QString(const QString&)> dateRange() {
        return [this](const QString& layout) {
            W w(station);
            const QDate from(2000, 1, 1), to(2100, 12, 31);
            for (auto [name, date] : {std::pair{"datum1", from}, std::pair{"datum2", to}}) {
                // The child is found as a QWidget and then cast across to ui::Field. Both date
                // fields must exist and be such fields, since the result isn't checked.
                auto* f = dynamic_cast<ui::Field*>(w.template findChild<QWidget*>(QString::fromLatin1(name)));
                ui::Binding b = f->binding();
                // The date goes into the bound value first and load() follows, so that the field
                // takes up what was written behind it.
                b.set(date);
                f->load();
            }
            const ui::PrintDialog shown = station.printDialog;
            station.printDialog = [](QPrinter&, QWidget*) { return false; };
            for (QPushButton* b : w.template findChildren<QPushButton*>())
                if (b->text() == QLatin1String("Natisni")) b->click();
            station.printDialog = shown;
            // Only a reference into the window's last run, so w must stay alive until the rows are
            // copied below. The run has to be there even though the dialog was cancelled.
            const report::Source& read = w.lastRun()->rows();
            books::PrintRows rows{read.layout(), {}};
            for (std::int64_t i = 0; i < read.size(); ++i)
                rows.rows.push_back(read.at(i));
            report::Input in;
            // This second report is not started by the window, so the two dates are handed over by
            // name along with the rows.
            in.variables = {{QStringLiteral("datum1"), from}, {QStringLiteral("datum2"), to}};
            return ui::PrintRun::reportOf(station, layout, std::move(rows), in, {}, report::Medium::Text)
                .text();
        };
    }
    // A stock report's layout, its order option the one captioned `order` (none: as it opens).
    std::function<QString(const QString&)> stockReport(const char* name, const char* order = nullptr) {
        // name and order are captured as bare pointers, so they must outlive the returned
        // function; the string literals in the map do.
        return [this, name, order](const QString& layout) {
            // The window is chosen by name, not by layout: "sklateme" opens "temeiz", and three
            // layouts open "sklasta", two of them with another order.
            stock::StockReport w(station, QString::fromLatin1(name));
            // The sample year sells some articles before they come in; each run asks about it.
            auto run = [&] {
                // "sklasta" is left out because it doesn't ask; an answer prepared for it would be
                // left over when the test checks prompts at its end.
                if (QLatin1String(name) != QLatin1String("sklasta"))
                    prompts.expect(QStringLiteral("Izpis ima napake. Pokažem?"), Answer::No,
                                   QStringLiteral("Napaka"));
            };
            // The caption must match exactly. It is read as UTF-8 because "po šifri" has a letter
            // outside Latin-1.
            if (order)
                for (QRadioButton* b : w.findChildren<QRadioButton*>())
                    if (b->text() == QString::fromUtf8(order)) b->click();
            // To look at: ZOP_SHOTS=folder gets each as a PDF.
            if (const QString shots = qEnvironmentVariable("ZOP_SHOTS"); !shots.isEmpty()) {
                // The PDF is a run of its own and asks its own question, so with ZOP_SHOTS set the
                // answer is prepared twice.
                run();
                // Named after the layout, so the three layouts that share "sklasta" don't
                // overwrite each other.
                report::writePdf(w.reportOf(report::Medium::Paper), QDir(shots).filePath(layout + ".pdf"));
            }
            run();
            return w.reportOf(report::Medium::Text).text();
        };
    }
};

TEST_F(PrintWindows, EveryLayoutWithAWindowRunsThroughIt) {
    using namespace masterdata;
    // Keys are file names in lower case without ".frx", the form the loop below looks up.
    const std::map<QString, std::function<QString(const QString&)>> windows = {
        {"davk", codeList<Sidavk>()},
        {"valu", codeList<Sivalu>()},
        {"stm", codeList<Sistm>()},
        {"deen", codeList<Sideen>()},
        {"part", codeList<Sipart>()},
        {"kuverta", codeList<Sipart>()},
        {"upor", codeList<Siupor>()},
        {"kopl", codeList<Sikopl>()},
        {"arti", codeList<Siarti>()},
        {"artimini", codeList<Siarti>()},
        {"cenik", codeList<Siarti>()},
        {"cenik_e", codeList<Siarti>()},
        {"cenik_ev", codeList<Siarti>()},
        {"grupe", codeList<Sigrup>()},
        {"prev", document<purchasing::Prev>()},
        {"prev2", document<purchasing::Prev>()},
        {"racu", document<sales::Racu>()},
        {"doba", document<sales::Doba>()},
        {"dobr", document<sales::Dobr>()},
        {"prevplac", review<purchasing::Prevpre>()},
        {"previzar", filterReport<purchasing::Previz>()},
        {"previzpp", filterReport<purchasing::Previz>()},
        {"previzdo", filterReport<purchasing::Previz>()},
        {"zace", openingBalance()},
        {"zace2", openingBalance()},
        {"nive", document<purchasing::Nive>()},
        {"kons", document<purchasing::Kons>()},
        {"konsizod", odjava()},
        {"konsizar", filterReport<purchasing::Konsiz>()},
        {"konsizpp", filterReport<purchasing::Konsiz>()},
        {"konsizdo", filterReport<purchasing::Konsiz>()},
        {"racuplac", review<sales::Racupre>()},
        {"racuopom", review<sales::Racupre>()},
        {"racuopo2", review<sales::Racupre>()},
        {"racuiop", review<sales::Racupre>()},
        {"racuizdo", review<sales::Racupre>()},
        {"dobaizar", filterReport<sales::Dobaiz>()},
        {"dobaizpp", filterReport<sales::Dobaiz>()},
        {"dobaizdo", filterReport<sales::Dobaiz>()},
        {"pred", document<sales::Pred>()},
        {"predizar", filterReport<sales::Prediz>()},
        {"predizpp", filterReport<sales::Prediz>()},
        {"predizdo", filterReport<sales::Prediz>()},
        {"nalo", document<sales::Nalo>()},
        {"nalo2", document<sales::Nalo>()},
        {"naloizdo", filterReport<sales::Naloiz>()},
        {"serv", document<sales::Serv>()},
        {"prej", document<sales::Prej>()},
        {"prejizar", review<sales::Prejpre>()},
        {"prejiz", filterReport<sales::Prejiz>()},
        {"reve", document<sales::Reve>()},
        {"reveizar", filterReport<sales::Reveiz>()},
        {"reveizpp", filterReport<sales::Reveiz>()},
        {"reveizdo", filterReport<sales::Reveiz>()},
        {"malotrgo", printWindow<retail::Malotrgo>()},
        {"malots", printWindow<retail::Malots>()},
        {"malotrde",
         [this](const QString& layout) {
             // Prepared inside the function, not while the map is filled: layouts run in the
             // folder's order, and the answer must be ready just when this window asks.
             prompts.expect(QStringLiteral("Izpis ima napake"), Answer::No); // issues from zero stock
             return printWindow<retail::Malotrde>()(layout);
         }},
        {"maloblag", printWindow<retail::Maloblag>()},
        {"maloizar", printWindow<retail::Maloiz>(1)},
        {"maloizdo", printWindow<retail::Maloiz>(3)},
        {"maloprom", printWindow<retail::Maloprom>()},
        {"malopopu", printWindow<retail::Malopopu>()},
        {"maloizka", printWindow<retail::Maloizka>()},
        {"naro", document<purchasing::Naro>()},
        {"naroizdo", filterReport<purchasing::Naroiz>()},
        {"naroiz", filterReport<purchasing::Naroizdo>()},
        {"malopolo", codeList<retail::Malopolo>()},
        {"maloz",
         [this](const QString& layout) {
             retail::Malopre w(station);
             return ui::PrintRun::reportOf(station, layout, w.dayRows(), {}, {}, report::Medium::Text).text();
         }},
        {"inve", document<stock::Inve>()},
        {"invepopi",
         [this](const QString&) {
             stock::Invepopi w(station);
             return w.reportOf(report::Medium::Text).text();
         }},
        {"nalepke",
         [this](const QString& layout) {
             // The firm's own queue, or three labels for the time of the print.
             books::stock::LabelQueue queue(station);
             // Noted before anything is added, since the count can't tell afterwards whose labels
             // they are. A queue that already held two labels prints those two and keeps them.
             const bool empty = queue.count() == 0;
             if (empty) queue.add({"3830001234567", "Čaj zeleni", "KOS", "1", {}, {}, Decimal(15)}, 3);
             const QString text = ui::labelQueueReport(station, layout, report::Medium::Text).text();
             if (empty) queue.clear();
             return text;
         }},
        {"sklasta", stockReport("sklasta")},
        {"sklasta_gr", stockReport("sklasta", "po glavni grupi")},
        {"sklasta_ar", stockReport("sklasta", "po šifri")},
        {"skla", stockReport("skla")},
        {"sklama", stockReport("sklama")},
        {"sklastna", stockReport("sklastna")},
        {"sklastma", stockReport("sklastma")},
        {"sklateme", stockReport("temeiz")},
        {"sklastrvcobra", stockReport("sklastrvcobra")},
        {"sklastrvcobrabl", stockReport("sklastrvcobrabl")},
        {"sklastrvcobrast", stockReport("sklastrvcobrast")},
        {"sklastrvc", stockReport("sklastrvc")},
        {"sklastrvcmalo", stockReport("sklastrvcmalo")},
        {"dobapopu", dateRange<stock::Dobapopu>()},
    };
    const QDir shipped(report::Finder::shipped());
    int run = 0;
    for (const QString& file : shipped.entryList({"*.frx"})) {
        // "Cenik_E.frx" becomes "cenik_e", so the case of a file's name doesn't matter.
        const QString name = QFileInfo(file).completeBaseName().toLower();
        auto w = windows.find(name);
        if (w == windows.end()) {
            // A file in neither list fails here without ending the test, and isn't counted in run.
            EXPECT_TRUE(withoutWindow.count(name)) << file.toStdString() << ": no window prints it";
            continue;
        }
        // An Error fails only its own layout, and the loop goes on to the next file.
        try {
            // Trimmed first, so a report of nothing but spaces and line ends counts as empty.
            EXPECT_FALSE(w->second(name).trimmed().isEmpty()) << file.toStdString();
        } catch (const Error& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        // Counts files that have a window, whether or not their print succeeded.
        ++run;
    }
    // The opposite check to the one in the loop: a map entry whose file isn't shipped leaves run
    // too small. An empty or missing folder fails here too, with run at 0.
    EXPECT_EQ(run, int(windows.size()));
    EXPECT_TRUE(prompts.done());
}

} // namespace
} // namespace zop::windows
