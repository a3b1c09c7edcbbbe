// Every shipped layout whose window is built runs through that window over the sample firm, over the
// rows the window itself hands it; the others run over their declared source in the layouts test
// until their windows come. A new layout that is in neither list fails here.
#include "books/station.h"
#include "books/stock/label_queue.h"
#include "printing/sample_firm.h"
#include "report/layout.h"
#include "report/report.h"
#include "store/cursor.h"
#include "support/expected_prompts.h"
#include "ui/label_print.h"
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
#include "windows/stock/inve.h"
#include "windows/stock/invepopi.h"

#include <QDir>
#include <QFileInfo>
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
const std::set<QString> withoutWindow = {"skla", "sklasta", "sest", "glava", "malo", "malozav"};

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
             const bool empty = queue.count() == 0;
             if (empty) queue.add({"3830001234567", "Čaj zeleni", "KOS", "1", {}, {}, Decimal(15)}, 3);
             const QString text = ui::labelQueueReport(station, layout, report::Medium::Text).text();
             if (empty) queue.clear();
             return text;
         }},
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
