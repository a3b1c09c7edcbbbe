// Every shipped layout whose window is built runs through that window over the sample firm, over the
// rows the window itself hands it; the others run over their declared source in the layouts test
// until their windows come. A new layout that is in neither list fails here.
#include "books/station.h"
#include "printing/sample_firm.h"
#include "report/layout.h"
#include "report/output.h"
#include "report/report.h"
#include "store/cursor.h"
#include "support/expected_prompts.h"
#include "ui/field.h"
#include "ui/preview_print.h"
#include "ui/print_run.h"
#include "windows/masterdata/accounts.h"
#include "windows/masterdata/partners.h"
#include "windows/masterdata/siarti.h"
#include "windows/masterdata/sigrup.h"
#include "windows/masterdata/small_lists.h"
#include "windows/masterdata/users.h"
#include "windows/purchasing/prev.h"
#include "windows/sales/doba.h"
#include "windows/sales/racu.h"
#include "windows/stock/dobapopu.h"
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

// What no window prints yet, and what the till prints only after a sale (its own tests print the
// receipt): run over their declared source in the layouts test.
const std::set<QString> withoutWindow = {"nalepke", "sest", "glava", "malo", "malozav"};

std::vector<store::Row> everyRow(store::Cursor& rows) {
    std::vector<store::Row> out;
    rows.forEach([&](const store::Row& r) { out.push_back(r); });
    return out;
}

class PrintWindows : public ::testing::Test {
protected:
    testing::ExpectedPrompts prompts;
    books::Station station{*sampleFirm().installation, sampleFirm().data, *sampleFirm().connection, prompts};

    void SetUp() override { station.logIn({QStringLiteral("1"), QStringLiteral("Test"), 5}); }

    // A code list's layout over every row of its window.
    template <class W> std::function<QString(const QString&)> codeList() {
        return [this](const QString& layout) {
            W w(station);
            return w.reportOf(layout, everyRow(w.rows()), report::Medium::Text).text();
        };
    }
    // A document's layout over the last document of its window.
    template <class W> std::function<QString(const QString&)> document() {
        return [this](const QString& layout) {
            W w(station);
            w.header().last();
            return w.reportOf(layout, report::Medium::Text).text();
        };
    }
    // A date-range report's layout over the rows its "Natisni" reads, from 2000 to 2100.
    template <class W> std::function<QString(const QString&)> dateRange() {
        return [this](const QString& layout) {
            W w(station);
            const QDate from(2000, 1, 1), to(2100, 12, 31);
            for (auto [name, date] : {std::pair{"datum1", from}, std::pair{"datum2", to}}) {
                auto* f = dynamic_cast<ui::Field*>(w.template findChild<QWidget*>(QString::fromLatin1(name)));
                ui::Binding b = f->binding();
                b.set(date);
                f->load();
            }
            const ui::PrintDialog shown = ui::printDialog();
            ui::printDialog() = [](QPrinter&, QWidget*) { return false; };
            for (QPushButton* b : w.template findChildren<QPushButton*>())
                if (b->text() == QLatin1String("Natisni")) b->click();
            ui::printDialog() = shown;
            const report::Source& read = w.lastRun()->rows();
            books::PrintRows rows{read.layout(), {}};
            for (std::int64_t i = 0; i < read.size(); ++i)
                rows.rows.push_back(read.at(i));
            report::Input in;
            in.variables = {{QStringLiteral("datum1"), from}, {QStringLiteral("datum2"), to}};
            return ui::PrintRun::reportOf(station, layout, std::move(rows), in, {}, report::Medium::Text)
                .text();
        };
    }
    // A stock report's layout, its order option the one captioned `order` (none: as it opens).
    std::function<QString(const QString&)> stockReport(const char* name, const char* order = nullptr) {
        return [this, name, order](const QString& layout) {
            stock::StockReport w(station, QString::fromLatin1(name));
            // The sample year sells some articles before they come in; each run asks about it.
            auto run = [&] {
                if (QLatin1String(name) != QLatin1String("sklasta"))
                    prompts.expect(QStringLiteral("Izpis ima napake. Pokažem?"), Answer::No,
                                   QStringLiteral("Napaka"));
            };
            if (order)
                for (QRadioButton* b : w.findChildren<QRadioButton*>())
                    if (b->text() == QString::fromUtf8(order)) b->click();
            // To look at: ZOP_SHOTS=folder gets each as a PDF.
            if (const QString shots = qEnvironmentVariable("ZOP_SHOTS"); !shots.isEmpty()) {
                run();
                report::writePdf(w.reportOf(report::Medium::Paper), QDir(shots).filePath(layout + ".pdf"));
            }
            run();
            return w.reportOf(report::Medium::Text).text();
        };
    }
};

TEST_F(PrintWindows, EveryLayoutWithAWindowRunsThroughIt) {
    using namespace masterdata;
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
        const QString name = QFileInfo(file).completeBaseName().toLower();
        auto w = windows.find(name);
        if (w == windows.end()) {
            EXPECT_TRUE(withoutWindow.count(name)) << file.toStdString() << ": no window prints it";
            continue;
        }
        try {
            EXPECT_FALSE(w->second(name).trimmed().isEmpty()) << file.toStdString();
        } catch (const Error& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        ++run;
    }
    EXPECT_EQ(run, int(windows.size()));
    EXPECT_TRUE(prompts.done());
}

} // namespace
} // namespace zop::windows
