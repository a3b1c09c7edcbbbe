/*
 * Reads the page and the label sheet, in millimetres, into the Definition. readPage starts from a
 * named size and lets the single settings change it, with setSize and setMargins doing the parts
 * that take several forms. readLabels then checks its grid against that page, so the page must be
 * read first.
 */
#include "report/read.h"

#include <QPageSize>
#include <QSizeF>

namespace zop::report {

namespace {

struct Known {
    const char* name;
    QPageSize::PageSizeId id;
    PageSetup::Kind kind;
};

constexpr Known sizes[] = {
    {"a3", QPageSize::A3, PageSetup::Kind::Sheet},
    {"a4", QPageSize::A4, PageSetup::Kind::Sheet},
    {"a5", QPageSize::A5, PageSetup::Kind::Sheet},
    {"b5", QPageSize::B5, PageSetup::Kind::Sheet},
    {"letter", QPageSize::Letter, PageSetup::Kind::Sheet},
    {"dl", QPageSize::EnvelopeDL, PageSetup::Kind::Envelope},
    {"c5", QPageSize::EnvelopeC5, PageSetup::Kind::Envelope},
    {"c6", QPageSize::EnvelopeC6, PageSetup::Kind::Envelope},
};

// For sheets and envelopes only the kind and the two measures change, and the margins stay as they
// were. A roll also sets its own margins.
void setSize(PageSetup& p, const QString& name, const Where& at) {
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("roll") || n == QLatin1String("trak")) {
        p.kind = PageSetup::Kind::Roll;
        p.width = 80;
        // Zero stands for a length not known yet: readPage skips the vertical margin check for it,
        // and Run gives the page its height once the content has been measured.
        p.height = 0;
        p.top = p.bottom = p.left = p.right = 3;
        return;
    }
    for (const Known& k : sizes)
        if (n == QLatin1String(k.name)) {
            // QPageSize gives sizes upright, so an envelope is turned below: DL comes as 110 x 220
            // and ends 220 wide and 110 high.
            const QSizeF mm = QPageSize(k.id).size(QPageSize::Millimeter);
            p.kind = k.kind;
            p.width = mm.width();
            p.height = mm.height();
            if (k.kind == PageSetup::Kind::Envelope)
                std::swap(p.width, p.height); // addressed along the long side
            return;
        }
    fail(at,
         QStringLiteral("neznana velikost strani »%1« (A3, A4, A5, B5, letter, DL, C5, C6, roll)").arg(name));
}

void setMargins(PageSetup& p, const Node& n) {
    if (auto one = asNumber(n)) {
        if (*one < 0 || *one > 100) fail(n.where, QStringLiteral("robovi morajo biti med 0 in 100 mm"));
        p.top = p.right = p.bottom = p.left = *one;
        return;
    }
    std::vector<double> v;
    for (const Node& e : elements(n)) {
        auto x = asNumber(e);
        if (!x || *x < 0 || *x > 100) fail(e.where, QStringLiteral("robovi morajo biti med 0 in 100 mm"));
        v.push_back(*x);
    }
    // Two values are top with bottom and right with left: [10, 20] becomes 10, 20, 10, 20. Four go
    // clockwise from the top.
    if (v.size() == 2) v = {v[0], v[1], v[0], v[1]};
    if (v.size() != 4)
        fail(n.where, QStringLiteral(
                          "robovi so eno število ali seznam dveh ali štirih (zgoraj, desno, spodaj, levo)"));
    p.top = v[0], p.right = v[1], p.bottom = v[2], p.left = v[3];
}

} // namespace

void readPage(const Node& n, Definition& def) {
    PageSetup& p = def.page;
    if (auto s = asText(n)) {
        setSize(p, *s, n.where);
        return;
    }
    if (!n.isTable()) fail(n.where, QStringLiteral("page je ime velikosti ali tabela"));
    Reader r(n);
    // The size goes first because it overwrites width and height, and on a roll the margins too;
    // read later, it would undo what was written beside it.
    if (auto s = r.text("size")) setSize(p, *s, r.node("size")->where);
    if (auto w = r.number("width", 20, 2000)) p.width = *w;
    if (auto h = r.number("height", 20, 5000)) p.height = *h;
    if (auto o = r.text("orientation")) {
        const bool across =
            o->toLower() == QLatin1String("landscape") || o->toLower() == QLatin1String("lezece");
        if (!across && o->toLower() != QLatin1String("portrait") && o->toLower() != QLatin1String("pokoncno"))
            fail(r.node("orientation")->where, QStringLiteral("orientation je portrait ali landscape"));
        // Swaps only when the page does not already lie as asked. A4 at 210 x 297 turns to 297 x
        // 210 for landscape, while a DL envelope, already wider than high, stays put. A roll is
        // never turned.
        if (across != (p.width > p.height) && p.kind != PageSetup::Kind::Roll) std::swap(p.width, p.height);
    }
    if (const Node* m = r.node("margins")) setMargins(p, *m);
    if (auto t = r.number("text_width", 10, 500)) p.textWidth = int(*t);
    if (auto t = r.number("text_lines", 0, 1000)) p.textLines = int(*t);
    r.finish();
    // At least 10 mm must remain each way: on a page 210 wide, left and right may add up to 200
    // and no more.
    if (p.left + p.right > p.width - 10 || (p.height > 0 && p.top + p.bottom > p.height - 10))
        fail(n.where, QStringLiteral("robovi ne pustijo prostora za izpis"));
}

void readLabels(const Node& n, Definition& def) {
    if (!n.isTable()) fail(n.where, QStringLiteral("labels je tabela"));
    Reader r(n);
    LabelSheet l;
    if (auto v = r.number("across", 1, 20)) l.across = int(*v);
    if (auto v = r.number("down", 1, 40)) l.down = int(*v);
    if (auto v = r.number("width", 5, 500)) l.width = *v;
    if (auto v = r.number("height", 5, 500)) l.height = *v;
    if (auto v = r.number("left", 0, 200)) l.left = *v;
    if (auto v = r.number("top", 0, 200)) l.top = *v;
    if (auto v = r.number("gap_x", 0, 100)) l.gapX = *v;
    if (auto v = r.number("gap_y", 0, 100)) l.gapY = *v;
    if (auto v = r.number("padding", 0, 20)) l.padding = *v;
    r.finish();
    const PageSetup& p = def.page;
    // Gaps lie only between labels, hence one fewer than the labels. Three across at 70 mm with no
    // gaps and no left offset take exactly 210; the 0.01 keeps rounding from refusing such a fit.
    // Padding is not counted, as it lies inside the label.
    if (l.left + l.across * l.width + (l.across - 1) * l.gapX > p.width + 0.01 ||
        l.top + l.down * l.height + (l.down - 1) * l.gapY > p.height + 0.01)
        fail(n.where, QStringLiteral("nalepke ne gredo na stran %1 x %2 mm").arg(p.width).arg(p.height));
    def.labels = l;
}

} // namespace zop::report
