// The chart window "Analiza": its value scale, its column labels in narrow windows, the eight kinds
// each drawn its own way, and "Tip grafa" driven by keys.
#include "core/format.h"
#include "support/shots.h"
#include "ui/chart_view.h"
#include "ui/chart_window.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace zop::ui::test {
namespace {

// Without labels the columns are called "1" to "12"; a list that is passed must hold at least
// twelve, as it is indexed by month.
ChartData months(QStringList labels = {}) {
    // A year of a small shop's sales, with a poor August.
    const double sums[] = {48210.5, 51380,   60125.75, 58740, 63310.2, 70220,
                           66480,   31950.4, 61200,    64890, 72315.6, 88420};
    ChartData d{QStringLiteral("Graf po mesecih"), {}};
    for (int m = 0; m < 12; ++m)
        d.columns.push_back({sums[m], labels.isEmpty() ? QString::number(m + 1) : labels[m]});
    return d;
}

// The ticks are written with the scale's own number of decimals, so comparing the texts checks the
// positions and the precision together.
QStringList tickTexts(const ChartScale& s) {
    QStringList out;
    for (int i = 0; i < s.ticks(); ++i)
        out << formatNumber(s.tick(i), s.decimals);
    return out;
}

TEST(ChartTest, TheScaleRunsInRoundStepsThroughZero) {
    // least and most are the smallest and largest value to show, ticks the texts expected from the
    // lowest line up.
    struct Case {
        double least, most;
        // A wish, not a count: 0 to 7 with 5 gives four steps of 2, while -150 to 420 with 6 gives
        // seven steps of 100, because the step has to be a round number.
        int lines;
        QStringList ticks;
    } cases[] = {
        {0, 0, 5, {"0,0", "0,2", "0,4", "0,6", "0,8", "1,0"}}, // nothing to show: an axis all the same
        {0, 100, 5, {"0", "20", "40", "60", "80", "100"}},
        {0, 7, 5, {"0", "2", "4", "6", "8"}},
        {5, 9, 4, {"0", "5", "10"}}, // zero stays on the axis
        {0, 1234567.89, 5, {"0", "500.000", "1.000.000", "1.500.000"}},
        {0, 0.03, 3, {"0,00", "0,01", "0,02", "0,03"}},
        {-37, 0, 4, {"-40", "-30", "-20", "-10", "0"}},
        {-150, 420, 6, {"-200", "-100", "0", "100", "200", "300", "400", "500"}},
        {-0.5, 0.25, 3, {"-0,5", "0,0", "0,5"}},
    };
    for (const Case& c : cases) {
        ChartScale s = chartScale(c.least, c.most, c.lines);
        EXPECT_EQ(tickTexts(s), c.ticks) << c.least << " .. " << c.most;
        // Zero counts as one of the values: for 5 to 9 the scale must start at 0 or below.
        EXPECT_LE(s.low, std::min(0.0, c.least));
        EXPECT_GE(s.high, std::max(0.0, c.most));
    }
}

// Tries number and name labels at five widths in two kinds, and checks the geometry the view
// reports, not its pixels.
TEST(ChartTest, ColumnLabelsNeverTouchAndTheScaleIsNeverCut) {
    const QStringList names = {"Januar 2024",    "Februar 2024", "Marec 2024",    "April 2024",
                               "Maj 2024",       "Junij 2024",   "Julij 2024",    "Avgust 2024",
                               "September 2024", "Oktober 2024", "November 2024", "December 2024"};
    for (const QStringList& labels : {QStringList{}, names})
        for (int width : {180, 260, 420, 700, 1200})
            for (int kind : {1, 0}) {
                // Names the combination in a failure, which would otherwise give only the line
                // inside the loops.
                SCOPED_TRACE(QStringLiteral("%1 wide, kind %2, %3")
                                 .arg(width)
                                 .arg(kind)
                                 .arg(labels.isEmpty() ? "months" : "names")
                                 .toStdString());
                ChartView view;
                ChartData d = months(labels);
                d.columns[3].value = -12500; // a credit month: the scale reaches below zero
                view.setData(d);
                view.setKind(kind);
                view.resize(width, 320);
                ChartFrame f = view.frame();
                // With no labels at all the loops below would pass without checking anything.
                ASSERT_FALSE(f.labels.empty());
                for (size_t i = 0; i < f.labels.size(); ++i) {
                    // The bounding rectangle is enough for the limits above and below. Overlap is
                    // tested on the shapes themselves, since the rectangles around slanted labels
                    // can cross where the labels don't touch.
                    QRectF box = f.labels[i].box.boundingRect();
                    EXPECT_GE(box.top(), f.plot.bottom());
                    EXPECT_LE(box.bottom(), view.height());
                    for (size_t j = i + 1; j < f.labels.size(); ++j)
                        EXPECT_FALSE(f.labels[i].box.intersects(f.labels[j].box))
                            << f.labels[i].text.toStdString() << " / " << f.labels[j].text.toStdString();
                }
                // The widest tick text has to fit between the window's left edge and the plot, or
                // its first digits would be cut off.
                QFontMetricsF m(view.font());
                for (int t = 0; t < f.scale.ticks(); ++t)
                    EXPECT_LT(m.horizontalAdvance(formatNumber(f.scale.tick(t), f.scale.decimals)),
                              f.plot.left());
                // y grows downwards, so the negative month must lie below the zero line and still
                // inside the window.
                EXPECT_LT(f.y(d.columns[3].value), view.height());
                EXPECT_GT(f.y(d.columns[3].value), f.y(0));
                // In narrower windows labels may be left out to keep them apart; with short
                // numbers and 700 pixels there is no reason to.
                if (width >= 700 && labels.isEmpty()) {
                    EXPECT_EQ(f.labels.size(), 12u); // room for all
                }
            }
}

// A pixmap can't be compared for equality, an image can.
QImage grab(ChartView& v) {
    return v.grab().toImage();
}

TEST(ChartTest, EachKindDrawsItsOwnPicture) {
    // One size for all the pictures: images of different sizes are unequal whatever they show.
    ChartView view;
    view.resize(640, 400);
    // The same title as months() gives, so the empty chart must differ by more than its heading.
    view.setData({QStringLiteral("Graf po mesecih"), {}});
    std::vector<QImage> pictures = {grab(view)}; // nothing passed the filter
    view.setData(months());
    for (int kind = 0; kind < 8; ++kind) {
        view.setKind(kind);
        pictures.push_back(grab(view));
    }
    // Nine pictures, the empty one and eight kinds, make 36 pairs.
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << "pictures " << i << " and " << j;
}

TEST(ChartTest, AnalizaOpensMaximisedBesideItsCallerAndTipGrafaRedrawsByKeys) {
    QMainWindow main;
    // The main window takes ownership of the area, and the area of the windows added to it.
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1000, 700);
    main.show();
    auto* caller = new QWidget;
    area->addSubWindow(caller)->show();

    openChart(caller, months());
    openChart(caller, months()); // each press opens another
    // The caller and two charts.
    ASSERT_EQ(area->subWindowList().size(), 3);
    // The list is in order of creation by default, so the last one is the newer chart.
    QMdiSubWindow* sub = area->subWindowList().last();
    auto* w = qobject_cast<ChartWindow*>(sub->widget());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "graf");
    EXPECT_EQ(sub->windowTitle(), "Analiza");
    EXPECT_TRUE(sub->isMaximized());

    QComboBox* box = w->kindBox();
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    EXPECT_EQ(entries, (QStringList{"2D stolpec", "3D stolpec", "2D linijski", "3D linijski", "2D površina",
                                    "3D površina", "2D koračni", "3D koračni"}));
    // The first entry, "2D stolpec", is kind 1 and not 0: a row's position and its kind differ
    // throughout, as the key presses below show.
    EXPECT_EQ(w->chart()->kind(), 1);

    box->setFocus();
    QImage before = w->chart()->grab().toImage();
    // The list puts 2D before 3D, the kinds the other way round, so rows 0, 1, 2, 3 are kinds 1,
    // 0, 3, 2 and so on. Seven presses from row 0 reach row 7, kind 6. Each picture is compared
    // with the one just before it, which shows that the chart was redrawn for that key.
    for (int kind : {0, 3, 2, 5, 4, 7, 6}) {
        QTest::keyClick(box, Qt::Key_Down);
        EXPECT_EQ(w->chart()->kind(), kind);
        QImage now = w->chart()->grab().toImage();
        EXPECT_NE(now, before) << "kind " << kind;
        before = now;
    }
    QTest::keyClick(box, Qt::Key_Home);
    EXPECT_EQ(w->chart()->kind(), 1);
    zop::testing::shoot(main, "graf");
    sub->close();
    // Closing only schedules the deletion, and no event loop runs here to carry it out. Sent by
    // hand, it takes the chart out of the area: three windows become two.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area->subWindowList().size(), 2);
}

} // namespace
} // namespace zop::ui::test
