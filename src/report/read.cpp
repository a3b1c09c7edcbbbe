/*
 * Turns the root table of a layout into a Definition, failing at the place in the text where a
 * value is wrong. readDefinition drives the work and hands the larger parts to the helpers above
 * it. Its order matters: page is read before labels, groups before columns, and columns before the
 * bands, because the later parts look things up in the earlier ones. A group is therefore read in
 * two passes, with pointers to its bands kept in between. Defaults come last, once it is known
 * what was written and what was switched off.
 */
#include "report/read.h"

namespace zop::report {

namespace {

// def.groups must be filled by now, since running may name a group. As elsewhere in these readers,
// the lines after a fail use the value unchecked, so they count on fail not returning.
Column readColumn(const Node& n, const Definition& def) {
    if (!n.isTable()) fail(n.where, QStringLiteral("stolpec je tabela { title, value, ... }"));
    Reader r(n);
    Column c;
    c.where = n.where;
    const Node* v = r.node("value");
    if (!v) fail(n.where, QStringLiteral("stolpec nima value"));
    c.value = expression(*v, "value");
    c.title = r.text("title").value_or(QString());
    // A column that shows a bare field is called by that field, any other by its title, unless
    // name is written. With the title Znesek, the value amount gives the name amount, while amount
    // * 2 gives znesek.
    const bool plainField = c.value->op == Op::Name && c.value->relation.isEmpty();
    c.name = r.text("name").value_or(plainField ? c.value->name : c.title).toLower();
    if (auto w = r.number("width", 1, 400)) c.width = int(*w);
    if (auto d = r.number("decimals", 0, 12)) c.decimals = int(*d);
    if (auto a = r.text("align")) {
        const QString s = a->toLower();
        // Any unknown word lands on Left here, so the check that follows compares the text again
        // instead of the result.
        c.align = s == QLatin1String("right")    ? Align::Right
                  : s == QLatin1String("center") ? Align::Center
                                                 : Align::Left;
        if (s != QLatin1String("right") && s != QLatin1String("center") && s != QLatin1String("left"))
            fail(r.node("align")->where, QStringLiteral("align je left, center ali right"));
    }
    if (auto t = r.flag("total")) c.total = *t;
    // The result is a level: -1 for no running sum, 0 for one over the whole report, and i + 1 for
    // one within group i. With groups region and customer, running = "customer" gives 2.
    if (const Node* run = r.node("running")) {
        if (auto all = asFlag(*run)) {
            c.running = *all ? 0 : -1;
        } else if (auto g = asText(*run)) {
            for (size_t i = 0; i < def.groups.size(); ++i)
                if (def.groups[i].name.compare(*g, Qt::CaseInsensitive) == 0) c.running = int(i) + 1;
            // Still negative means that no group matched, which holds only while a new Column
            // starts with a negative running.
            if (c.running < 0) fail(run->where, QStringLiteral("skupine »%1« ni med group").arg(*g));
        } else {
            fail(run->where, QStringLiteral("running je true (čez vse poročilo) ali ime skupine"));
        }
    }
    if (auto w = r.flag("wrap")) c.wrap = *w;
    if (auto z = r.flag("zeros")) c.zeros = *z;
    if (auto s = r.flag("separators")) c.separators = *s;
    if (const Node* w = r.node("when")) c.when = expression(*w, "when");
    r.finish();
    return c;
}

// A group's bands are read once the columns are, since their lines may name columns.
struct GroupBands {
    // Both pointers are followed long after readGroup has returned, so the nodes they lead to must
    // stay alive until readGroupBands is done. Null means that the key was not written.
    const Node* header = nullptr;
    const Node* footer = nullptr;
};

Group readGroup(const Node& n, GroupBands& bands) {
    if (!n.isTable()) fail(n.where, QStringLiteral("skupina je tabela { by, header, footer }"));
    Reader r(n);
    Group g;
    g.where = n.where;
    const Node* by = r.node("by");
    if (!by) fail(n.where, QStringLiteral("skupina nima by"));
    g.by = expression(*by, "by");
    // An unnamed group goes by the text of its by expression, and that text is then what a
    // column's running must match.
    g.name = r.text("name").value_or(g.by->text).toLower();
    bands.header = r.node("header");
    bands.footer = r.node("footer");
    if (auto p = r.flag("new_page")) g.header.newPage = *p;
    r.finish();
    return g;
}

void readGroupBands(const GroupBands& n, const Definition& def, Group& g) {
    // readBand returns a whole new Band, which would wipe out the new_page set on the group
    // itself. It is kept here and joined with the header's own switch, so either one is enough.
    const bool newPage = g.header.newPage;
    if (n.header) g.header = readBand(*n.header, def, "header");
    g.header.newPage = g.header.newPage || newPage;
    if (n.footer) {
        g.footer = readBand(*n.footer, def, "footer");
        // A footer written as one text is the label of the group's totals.
        if (asText(*n.footer)) {
            // front() is there to use because readBand makes exactly one line of a plain text. The
            // text stays in the line's left slot and becomes the label.
            g.footer.lines.front().kind = Line::Kind::Totals;
            g.footer.lines.front().style.bold = true;
        }
    }
}

void readRelated(const Node& n, Definition& def) {
    if (!n.isTable()) fail(n.where, QStringLiteral("related je tabela: ime = ključ"));
    for (const std::string& k : n.order) {
        const Node& e = n.table.at(k);
        Relation rel;
        rel.name = QString::fromStdString(k).toLower();
        // The relation's own name serves as its table unless the table form names another, which
        // lets two relations with different keys lead to one table.
        rel.table = rel.name;
        rel.where = e.where;
        if (auto key = asText(e)) {
            // A blank key is accepted and leaves rel.key unset, so code that uses a relation must
            // allow for one with no key.
            if (!key->trimmed().isEmpty()) rel.key = parseExpr(*key, e.where);
        } else if (e.isTable()) {
            Reader r(e);
            if (const Node* key = r.node("key")) rel.key = expression(*key, "key");
            if (auto t = r.text("table")) rel.table = t->trimmed().toLower();
            r.finish();
        } else {
            fail(e.where, QStringLiteral("povezava je izraz ključa v narekovajih"));
        }
        def.related.push_back(std::move(rel));
    }
}

// A variable's value as written: a number, a text, a date or true/false.
Val variableValue(const Node& n) {
    const toml::node* v = n.value;
    if (v && v->is_integer()) return Decimal(v->value<std::int64_t>().value_or(0));
    if (v && v->is_floating_point()) {
        // Going through text with ten decimals drops the binary tail of a double: 0.1 arrives as
        // 0.1000000000 and not as a long fraction near it. If that text does not parse, control
        // falls through to the tests below and ends in the fail.
        if (auto d = Decimal::parse(QString::number(v->value<double>().value_or(0), 'f', 10).toStdString()))
            return d->normalized();
    }
    if (auto t = asText(n)) return *t;
    if (auto b = asFlag(n)) return *b;
    if (v && v->is_date()) {
        const toml::date d = *v->value<toml::date>();
        return QDate(d.year, d.month, d.day);
    }
    fail(n.where, QStringLiteral("spremenljivka ima za vrednost število, besedilo, datum ali true/false"));
}

void readSource(const Node& n, Definition& def) {
    RowOrigin& o = def.origin;
    o.where = n.where;
    if (auto t = asText(n)) {
        o.table = t->trimmed().toLower();
    } else if (n.isTable()) {
        Reader r(n);
        o.table = r.text("table").value_or(QString()).trimmed().toLower();
        if (const Node* v = r.node("variables")) {
            if (!v->isTable()) fail(v->where, QStringLiteral("variables je tabela: ime = vrednost"));
            for (const std::string& k : v->order)
                o.variables[QString::fromStdString(k).toLower()] = variableValue(v->table.at(k));
        }
        r.finish();
    } else {
        fail(n.where, QStringLiteral("source je ime tabele ali tabela { table, variables }"));
    }
    if (o.table.isEmpty()) fail(n.where, QStringLiteral("source ne pove tabele"));
}

void readOrder(const Node& n, Definition& def) {
    // A single expression is treated as a list of one. The keys are appended in the order written.
    std::vector<Node> keys = isArray(n) ? elements(n) : std::vector<Node>{};
    if (!isArray(n)) keys.push_back(n);
    for (const Node& k : keys) {
        auto t = asText(k);
        if (!t) fail(k.where, QStringLiteral("order je izraz ali seznam izrazov"));
        QString text = t->trimmed();
        OrderKey o;
        // The text is trimmed first, so blanks after the word cannot hide it, and the blank before
        // desc is part of the match, so a field whose name merely ends in those letters is left
        // alone. chop(5) removes that blank and the four letters: "amount desc" becomes "amount".
        if (text.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive)) {
            o.descending = true;
            text.chop(5);
        }
        o.key = parseExpr(text, k.where);
        def.order.push_back(std::move(o));
    }
}

void readFont(const Node& n, Definition& def) {
    if (auto family = asText(n)) {
        def.family = *family;
        return;
    }
    if (!n.isTable()) fail(n.where, QStringLiteral("font je ime pisave ali tabela { family, size }"));
    Reader r(n);
    if (auto f = r.text("family")) def.family = *f;
    if (auto s = r.number("size", 4, 48)) def.size = *s;
    r.finish();
}

// Bands are tested by given, not by whether they have lines: a band written as false is given but
// empty, and so stays off. Font size, page, labels, columns and groups must all have been read
// before this runs.
void defaults(Definition& def) {
    if (!def.heading.given) {
        Line l;
        l.where = {def.path, 0};
        Template::Part p;
        p.expr = parseExpr(QStringLiteral("title"), l.where);
        l.center.parts.push_back(std::move(p));
        l.style = {def.size + 4, true, false};
        l.align = Align::Center;
        def.heading.lines.push_back(std::move(l));
    }
    // Rolls, envelopes and label sheets get no page number line of their own accord.
    const bool sheet = def.page.kind == PageSetup::Kind::Sheet && !def.labels;
    if (!def.pageFooter.given && sheet) {
        Line l;
        l.where = {def.path, 0};
        l.wrap = false;
        l.left = parseTemplate(QStringLiteral("{title}"), l.where);
        l.right = parseTemplate(QStringLiteral("Stran {page} / {pages}"), l.where);
        // One point below the body size but never under 6: a body of 10 gives 9, a body of 6 stays
        // at 6.
        l.style.size = std::max(6.0, def.size - 1);
        def.pageFooter.lines.push_back(std::move(l));
    }
    if (!def.empty.given) {
        Line l;
        l.where = {def.path, 0};
        l.left = parseTemplate(QStringLiteral("Ni podatkov za izpis."), l.where);
        def.empty.lines.push_back(std::move(l));
    }
    bool totals = false;
    for (const Column& c : def.columns)
        totals = totals || c.total;
    // With no totalled column there is nothing to add up, so neither groups nor the summary get a
    // line of totals.
    if (!totals) return;
    for (Group& g : def.groups)
        if (!g.footer.given) {
            Line l;
            l.kind = Line::Kind::Totals;
            l.where = g.where;
            // The by expression is put back between braces and parsed as a template, so a group by
            // customer gets the label "Skupaj {customer}", filled in with the group's value.
            l.left = parseTemplate(QStringLiteral("Skupaj {%1}").arg(g.by->text), g.where);
            l.style.bold = true;
            g.footer.lines.push_back(std::move(l));
        }
    if (!def.summary.given) {
        Line l;
        l.kind = Line::Kind::Totals;
        l.where = def.columnsAt;
        l.left = parseTemplate(QStringLiteral("Skupaj"), l.where);
        l.style.bold = true;
        def.summary.lines.push_back(std::move(l));
    }
}

} // namespace

void readDefinition(const Node& root, Definition& def) {
    Reader r(root);
    def.title = r.text("title").value_or(QString());
    if (const Node* f = r.node("font")) readFont(*f, def);
    if (const Node* p = r.node("page")) readPage(*p, def);
    if (const Node* l = r.node("labels")) readLabels(*l, def);
    if (const Node* s = r.node("source")) readSource(*s, def);
    if (const Node* rel = r.node("related")) readRelated(*rel, def);
    if (const Node* v = r.node("values")) {
        if (!v->isTable()) fail(v->where, QStringLiteral("values je tabela: ime = izraz"));
        for (const std::string& k : v->order)
            def.values.emplace_back(QString::fromStdString(k).toLower(),
                                    expression(v->table.at(k), "values"));
    }
    if (const Node* f = r.node("filter")) def.filter = expression(*f, "filter");
    if (const Node* o = r.node("order")) readOrder(*o, def);
    std::vector<GroupBands> groupBands;
    // Declared out here, not inside the if, because groupBands points into these nodes until the
    // group bands are read further down.
    std::vector<Node> groups;
    if (const Node* g = r.node("group")) {
        groups = isArray(*g) ? elements(*g) : std::vector<Node>{*g};
        if (groups.size() > 9) fail(g->where, QStringLiteral("največ devet skupin"));
        for (const Node& e : groups)
            def.groups.push_back(readGroup(e, groupBands.emplace_back()));
    }
    // columnsAt is set before the columns are read and stays as the place to blame later, for
    // instance when the numbers turn out too wide for the page.
    if (const Node* c = r.node("columns")) {
        if (!isArray(*c)) fail(c->where, QStringLiteral("columns je seznam stolpcev"));
        def.columnsAt = c->where;
        for (const Node& e : elements(*c))
            def.columns.push_back(readColumn(e, def));
        if (def.columns.size() > 60) fail(c->where, QStringLiteral("največ 60 stolpcev"));
    }
    // groupBands and def.groups were filled side by side, so one index serves both.
    for (size_t i = 0; i < def.groups.size(); ++i)
        readGroupBands(groupBands[i], def, def.groups[i]);
    // Each key is tied to the member it fills, so a new plain band needs only a row here. The key
    // also goes to readBand for its error messages.
    static const std::pair<const char*, Band Definition::*> bands[] = {
        {"letterhead", &Definition::letterhead},
        {"heading", &Definition::heading},
        {"page_header", &Definition::pageHeader},
        {"detail", &Definition::detail},
        {"summary", &Definition::summary},
        {"page_footer", &Definition::pageFooter},
        {"empty", &Definition::empty}};
    for (const auto& [key, band] : bands)
        if (const Node* b = r.node(key)) def.*band = readBand(*b, def, key);
    if (auto h = r.flag("heads")) def.heads = *h;
    if (auto b = r.flag("bounds")) def.bounds = *b;
    r.finish();
    if (def.labels && !def.columns.empty())
        fail(def.columnsAt, QStringLiteral("nalepke nimajo stolpcev; vsebino nalepke da detail"));
    // A letterhead, heading or summary counts as soon as it is written, even as false, while
    // detail counts only if it has lines. This runs before defaults, though the lines added there
    // would not set given.
    if (def.columns.empty() && def.detail.lines.empty() && !def.letterhead.given && !def.heading.given &&
        !def.summary.given)
        fail(root.where, QStringLiteral("datoteka ni poročilo: nima ne stolpcev (columns) ne pasov (detail, "
                                        "summary, heading)"));
    defaults(def);
}

} // namespace zop::report
