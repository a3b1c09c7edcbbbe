// The clerk's road by keyboard alone, from the main window: a goods receipt, a delivery note and a
// sale at the till, two lines each, every window reached by its menu keys and every field by Tab
// and Enter. No widget is clicked or set: each key goes where a keyboard sends it.
#include "app/fixture.h"
#include "app/windows.h"
#include "store/cursor.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

namespace zop::app::test {
namespace {

// A clerk at the keyboard: each key goes, a moment after the one before, to the open menu, else
// to the widget with the focus, whatever window has come up meanwhile, modal ones included. A step
// may also look: a screenshot, or what has the focus.
class Clerk : public QObject {
public:
    Clerk()
        : pace_(qEnvironmentVariableIntValue("ZOP_KEYS_PACE") ?: 15) {}
    Clerk& key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {}) {
        steps_.push_back({[=, this] { send(k, m, text); }});
        return *this;
    }
    Clerk& type(const QString& text) {
        for (QChar c : text) {
            const char ascii = c.unicode() < 128 ? char(c.unicode()) : 0;
            key(ascii ? Qt::Key(QTest::asciiToKey(ascii)) : Qt::Key_unknown,
                c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
        }
        return *this;
    }
    Clerk& enter() { return key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")); }
    Clerk& tab(int times = 1) {
        for (int i = 0; i < times; ++i)
            key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        return *this;
    }
    Clerk& alt(Qt::Key k) { return key(k, Qt::AltModifier); }
    Clerk& look(std::function<void()> at) {
        steps_.push_back({std::move(at)});
        return *this;
    }
    // What has the focus now: its object name, or its class where it has none.
    static QString focus() {
        QWidget* w = QApplication::focusWidget();
        if (!w) return QStringLiteral("(nič)");
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                         : w->objectName();
    }
    // Expects the focus on the widget named so, as the clerk's eye would before typing on.
    Clerk& at(const QString& name) {
        return look([this, name] {
            if (focus() != name) misplaced << name + QStringLiteral(" ≠ ") + focus();
        });
    }
    // Until every step has gone; false when they did not within the time.
    bool run(int ms = 30000) {
        QElapsedTimer t;
        t.start();
        next();
        while (!steps_.empty() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        steps_.clear();
        return t.elapsed() < ms;
    }
    QStringList lost, misplaced;

private:
    struct Step {
        std::function<void()> act;
    };
    // A timer of its own for each step: a key that opens a modal window returns only when it has
    // closed, and the keys for that window must come from inside its loop meanwhile.
    void next() {
        QTimer::singleShot(pace_, this, [this] {
            if (steps_.empty()) return;
            Step s = std::move(steps_.front());
            steps_.pop_front();
            if (!steps_.empty()) next();
            s.act();
        });
    }
    void send(Qt::Key k, Qt::KeyboardModifiers m, const QString& text) {
        QWidget* to = QApplication::activePopupWidget();
        if (!to) to = QApplication::focusWidget();
        if (!to) to = QApplication::activeModalWidget();
        if (!to) to = QApplication::activeWindow();
        if (qEnvironmentVariableIsSet("ZOP_KEYS_DEBUG"))
            qWarning() << QKeySequence(int(m) | k).toString() << "->" << (to ? focus() : "-") << to;
        if (!to) {
            lost << QKeySequence(int(m) | k).toString();
            return;
        }
        QPointer<QWidget> guard(to);
        QKeyEvent press(QEvent::KeyPress, k, m, text);
        QCoreApplication::sendEvent(to, &press);
        if (!guard) return;
        QKeyEvent release(QEvent::KeyRelease, k, m, text);
        QCoreApplication::sendEvent(guard, &release);
    }
    std::deque<Step> steps_;
    int pace_;
};

// The whole screen, menus and dialogs included, as the clerk sees it.
void shot(const QString& name) {
    const QString dir = qEnvironmentVariable("ZOP_SHOTS");
    if (dir.isEmpty()) return;
    QApplication::processEvents();
    QApplication::primaryScreen()->grabWindow(0).save(QDir(dir).filePath("keys-" + name + ".png"));
}

class KeyboardRoad : public Installed {
protected:
    void SetUp() override {
        Installed::SetUp();
        w = &mainWindow(5, false, provideWindows);
        w->resize(1366, 768);
        connection->exec(
            "INSERT INTO sifranti.part (sif_pp, naz_pp, nas_pp, posta_pp, kraj_pp, davcna_st, davcni_zav) "
            "VALUES ('D1', 'Dobavitelj d.o.o.', 'Cesta 1', 1000, 'Ljubljana', '', 0), "
            "('K1', 'Kupec d.o.o.', 'Glavna 7', 2000, 'Maribor', '', 0)");
        // Two stocked articles at 19 %, none on hand: bought at 100.00 and 20.00.
        connection->exec(
            "INSERT INTO sifranti.arti (sif_ar, naz_ar, em_ar, sif_da, skl_ar, ncena_ar, pcena_ar, "
            "mpcena_ar, veljaven_ar) VALUES ('A1', 'Kava mleta', 'KOS', '1', 1, 10000, 15000, 17850, 1), "
            "('A2', 'Sladkor', 'KG', '1', 1, 2000, 3000, 3570, 1)");
    }
    QStringList rows(const char* sql) {
        QStringList out;
        store::Statement st = connection->prepare(sql);
        while (st.step()) {
            QStringList cells;
            for (int i = 0; i < st.columnCount(); ++i)
                cells << st.text(i);
            out << cells.join(u' ');
        }
        return out;
    }
    // Each article's quantity on hand and purchase value, as stored.
    QStringList stock() { return rows("SELECT sif_ar, sta_ar, vre_nab FROM sifranti.arti ORDER BY sif_ar"); }
    MainWindow* w = nullptr;
    Clerk clerk;
};

TEST_F(KeyboardRoad, AReceiptADeliveryNoteAndATillSaleByKeysAlone) {
    // The goods receipt: Alt+N, Prevzem, Vnos; F3 a new one, the header, two lines, F9. Tab passes
    // the two transfer flags, each of which says it may not be changed.
    for (int i = 0; i < 2; ++i)
        prompts.expect(QStringLiteral("Vrednosti ni dovoljeno spremeniti"), Answer::Ok);
    clerk.alt(Qt::Key_N).look([] { shot("1-nabava"); }).key(Qt::Key_Right).key(Qt::Key_Return);
    clerk.key(Qt::Key_F3).at("sif_pp").look([] { shot("2-prev-nov"); });
    clerk.type("D1").enter().at("sif_sm").key(Qt::Key_Down).enter().at("sif_up").key(Qt::Key_Down).enter();
    clerk.look([] { shot("3-prev-glava"); });
    clerk.at("datum_dok").enter().enter().at("stev_racu").type("R-17").enter().enter().at("opombe").tab();
    // Each line: Enter on "Dodaj", the code, Enter over the name, the quantity, Alt+Z at the list
    // price; the focus is back on "Dodaj" for the next.
    clerk.at("Dodaj").enter().at("sif_ar").type("A1").enter().at("naz_ar").enter().type("10").enter();
    clerk.look([] { shot("4-prevvnos"); }).alt(Qt::Key_Z);
    clerk.at("Dodaj").enter().type("A2").enter().enter().type("50").enter().alt(Qt::Key_Z);
    clerk.at("Dodaj").look([] { shot("5-prev-vrstice"); }).key(Qt::Key_F9).look([] {
        shot("6-prev-shranjen");
    });
    ASSERT_TRUE(clerk.run()) << clerk.focus().toStdString();
    EXPECT_EQ(clerk.misplaced, QStringList());
    EXPECT_EQ(clerk.lost, QStringList());
    EXPECT_EQ(rows("SELECT sif_dok, sif_pp, stev_racu, znesek FROM prevpart"),
              QStringList{"1 D1 R-17 238000"});
    EXPECT_EQ(rows("SELECT sif_ar, kolicina, cena FROM prevarti ORDER BY sif_ar"),
              (QStringList{"A1 10000 10000", "A2 50000 2000"}));
    EXPECT_EQ(stock(), (QStringList{"A1 10000 100000", "A2 50000 100000"}));

    // The delivery note: Ctrl+D, F3, the customer, two lines out of the stock just received, F9.
    clerk.key(Qt::Key_D, Qt::ControlModifier).key(Qt::Key_F3).at("sif_pp").type("K1").enter();
    clerk.at("datum_dok")
        .enter()
        .at("sif_sm")
        .key(Qt::Key_Down)
        .enter()
        .at("sif_up")
        .key(Qt::Key_Down)
        .enter();
    clerk.enter().enter().enter().enter().at("opombe").tab();
    clerk.at("Dodaj").enter().at("sif_ar").type("A1").enter().at("naz_ar").enter().type("4").enter();
    clerk.look([] { shot("7-dobavnos"); }).alt(Qt::Key_A);
    clerk.at("Dodaj").enter().type("A2").enter().enter().type("20").enter().alt(Qt::Key_A);
    clerk.at("Dodaj").look([] { shot("8-doba-vrstice"); }).key(Qt::Key_F9);
    ASSERT_TRUE(clerk.run()) << clerk.focus().toStdString();
    EXPECT_EQ(clerk.misplaced, QStringList());
    EXPECT_EQ(clerk.lost, QStringList());
    EXPECT_EQ(rows("SELECT sif_dok, sif_pp, znesek FROM dobapart"), QStringList{"1 K1 142800"});
    EXPECT_EQ(rows("SELECT sif_ar, kolicina, cena, znesek FROM dobaarti ORDER BY sif_ar"),
              (QStringList{"A1 4000 15000 71400", "A2 20000 3000 71400"}));
    EXPECT_EQ(stock(),
              (QStringList{"A1 6000 100000", "A2 30000 100000"})); // an issue moves the quantity alone

    // The till: Ctrl+B, Tab to the code, two of the first article and one of the second, F10 to the
    // payment, Tab on to "Tisk" past the amounts and the buyer's lines, Space: paid in cash, 392.70
    // rounded to 393.
    clerk.key(Qt::Key_B, Qt::ControlModifier).tab().type("A1").enter().at("kolicina").type("2").enter();
    clerk.type("A2").enter().at("kolicina").enter().look([] { shot("9-malo"); }).key(Qt::Key_F10);
    prompts.expect(QStringLiteral("Tipka za nadaljevanje"), Answer::Ok, QStringLiteral("Stop"));
    clerk.at("gotovina")
        .look([] { shot("10-malovnos"); })
        .tab(7)
        .at("tisk")
        .key(Qt::Key_Space, Qt::NoModifier, " ");
    clerk.at("text").look([] { shot("11-malo-po-tisku"); });
    ASSERT_TRUE(clerk.run()) << clerk.focus().toStdString();
    EXPECT_EQ(clerk.misplaced, QStringList());
    EXPECT_EQ(clerk.lost, QStringList());
    EXPECT_EQ(rows("SELECT sif_dok, sif_ar, kolicina, mpcena, znesek, gotovina FROM malodnev ORDER BY rowid"),
              (QStringList{"1 A1 2000 17850 35700 39300", "1 A2 1000 3570 3570 0"}));
    EXPECT_EQ(stock(), (QStringList{"A1 4000 100000", "A2 29000 100000"}));
    EXPECT_TRUE(prompts.done());
}

} // namespace
} // namespace zop::app::test
