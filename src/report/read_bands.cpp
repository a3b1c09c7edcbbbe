/*
 * Reads bands, their lines and the templates within them. readBand sorts out the forms a band may
 * take and passes its lines through readLines and readLine, which end in a plain text line or in
 * tableLine. Texts are split by parseTemplate into literal and expression parts. Lines with cells
 * look up columns by name, so def.columns must be complete before a band is read.
 */
#include "report/read.h"

namespace zop::report {

// A part holds either a literal, with a null expression, or an expression, with an empty literal.
// "Stran {page}" gives the literal "Stran " and then the expression page; an empty text gives no
// parts at all.
Template parseTemplate(const QString& text, const Where& where) {
    Template t;
    QString literal;
    auto flush = [&] {
        if (literal.isEmpty()) return;
        t.parts.push_back({literal, nullptr});
        literal.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Doubled braces are tested first, so they stand for one brace and never open an
        // expression. "{{{a}}}" gives a literal {, the expression a, and a literal }.
        if ((c == QLatin1Char('{') || c == QLatin1Char('}')) && i + 1 < text.size() && text[i + 1] == c) {
            literal += c;
            ++i;
        } else if (c == QLatin1Char('{')) {
            // The closing brace, skipping those inside quoted text.
            qsizetype j = i + 1;
            // A null quote means outside quoted text. Only the mark that opened a quote closes it,
            // so the brace in {code + '}'} does not end the expression. A quote left open runs to
            // the end of the text and is reported as a missing brace.
            QChar quote;
            for (; j < text.size(); ++j) {
                if (!quote.isNull()) {
                    if (text[j] == quote) quote = QChar();
                } else if (text[j] == QLatin1Char('\'') || text[j] == QLatin1Char('"')) {
                    quote = text[j];
                } else if (text[j] == QLatin1Char('}')) {
                    break;
                }
            }
            if (j >= text.size()) fail(where, QStringLiteral("v besedilu »%1« manjka zaključni }").arg(text));
            // The literal gathered so far has to go in before the expression, or the parts would
            // change places.
            flush();
            t.parts.push_back({QString(), parseExpr(text.mid(i + 1, j - i - 1).trimmed(), where)});
            // i is left on the closing brace, and the loop's own step moves past it.
            i = j;
        } else if (c == QLatin1Char('}')) {
            fail(where, QStringLiteral("v besedilu »%1« je } brez {").arg(text));
        } else {
            literal += c;
        }
    }
    flush();
    return t;
}

ExprPtr expression(const Node& n, const char* key) {
    auto t = asText(n);
    if (!t) fail(n.where, QStringLiteral("%1 mora biti izraz v narekovajih").arg(QLatin1String(key)));
    return parseExpr(*t, n.where);
}

namespace {

Align alignment(const QString& a, const Where& at) {
    const QString s = a.toLower();
    if (s == QLatin1String("left")) return Align::Left;
    if (s == QLatin1String("center") || s == QLatin1String("centre")) return Align::Center;
    if (s == QLatin1String("right")) return Align::Right;
    fail(at, QStringLiteral("align je left, center ali right"));
}

// The result is an index into def.columns. Name and title both match, whatever their case, and the
// first column that fits wins.
int columnNamed(const Definition& def, const QString& name, const Where& at) {
    for (size_t i = 0; i < def.columns.size(); ++i)
        if (def.columns[i].name.compare(name, Qt::CaseInsensitive) == 0 ||
            def.columns[i].title.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    fail(at, QStringLiteral("stolpca z imenom »%1« ni med columns").arg(name));
}

Line textLine(const QString& text, const Where& at) {
    Line l;
    l.where = at;
    l.left = parseTemplate(text, at);
    return l;
}

Line tableLine(const Node& n, const Definition& def) {
    Reader r(n);
    Line l;
    l.where = n.where;
    // Counts the kinds of line found, so that a table mixing two of them, or naming none, is
    // refused below. Each kind also sets l.kind, and a later one would overwrite an earlier one.
    int kinds = 0;
    if (auto t = r.text("text")) {
        ++kinds;
        Align a = Align::Left;
        if (auto al = r.text("align")) a = alignment(*al, r.node("align")->where);
        (a == Align::Left ? l.left : a == Align::Center ? l.center : l.right) = parseTemplate(*t, n.where);
        l.align = a;
    }
    for (auto [key, slot] : {std::pair{"left", &l.left}, {"center", &l.center}, {"right", &l.right}})
        if (auto t = r.text(key)) {
            // The three slots together count as one kind: left sets the count to 1 and right then
            // adds nothing. With skip beside them the count reaches 2 and the line is refused.
            kinds += kinds == 0 ? 1 : 0;
            *slot = parseTemplate(*t, r.node(key)->where);
            l.wrap = false; // parts side by side stay on one line
        }
    if (auto rule = r.flag("rule"); rule && *rule) {
        ++kinds;
        l.kind = Line::Kind::Rule;
    }
    if (auto s = r.number("skip", 0, 50)) {
        ++kinds;
        l.kind = Line::Kind::Skip;
        l.skip = int(*s);
    }
    if (const Node* b = r.node("barcode")) {
        ++kinds;
        l.kind = Line::Kind::Barcode;
        l.code = expression(*b, "barcode");
        // Height and width are asked for only here, since they belong to a barcode. A height not
        // written becomes 15, and a width not written is kept as 0.
        l.height = r.number("height", 5, 200).value_or(15);
        l.width = r.number("width", 5, 200).value_or(0);
        if (auto al = r.text("align")) l.align = alignment(*al, r.node("align")->where);
    }
    if (const Node* c = r.node("cells")) {
        ++kinds;
        l.kind = Line::Kind::Cells;
        if (!c->isTable()) fail(c->where, QStringLiteral("cells je tabela: ime stolpca = izraz"));
        for (const std::string& k : c->order) {
            const Node& e = c->table.at(k);
            l.cells.push_back({columnNamed(def, QString::fromStdString(k), e.where), expression(e, "cells")});
        }
    }
    if (const Node* t = r.node("totals")) {
        ++kinds;
        l.kind = Line::Kind::Totals;
        if (auto label = asText(*t))
            l.left = parseTemplate(*label, t->where);
        else if (!asFlag(*t))
            fail(t->where, QStringLiteral("totals je napis vrstice s seštevki ali true"));
    }
    if (kinds != 1)
        fail(n.where,
             QStringLiteral("vrstica ima natanko eno od: text (ali left, center, right), rule, skip, "
                            "barcode, cells, totals"));
    if (auto v = r.flag("bold")) l.style.bold = *v;
    if (auto v = r.flag("italic")) l.style.italic = *v;
    if (auto v = r.number("size", 4, 72)) l.style.size = *v;
    // Read after the slots so that a written wrap overrides the false they set.
    if (auto v = r.flag("wrap")) l.wrap = *v;
    if (auto v = r.number("indent", 0, 400)) l.indent = int(*v);
    if (const Node* w = r.node("when")) l.when = expression(*w, "when");
    if (const Node* e = r.node("each")) {
        if (l.kind == Line::Kind::Rule || l.kind == Line::Kind::Skip || l.kind == Line::Kind::Barcode)
            fail(e->where, QStringLiteral("each je le pri vrsticah z besedilom, cells ali totals"));
        l.each = expression(*e, "each");
    }
    r.finish();
    return l;
}

Line readLine(const Node& n, const Definition& def) {
    if (auto t = asText(n)) return textLine(*t, n.where);
    if (n.isTable()) return tableLine(n, def);
    fail(n.where, QStringLiteral("vrstica je besedilo ali tabela, ne %1").arg(kindName(n)));
}

void readLines(const Node& n, const Definition& def, Band& b) {
    if (isArray(n)) {
        for (const Node& e : elements(n))
            b.lines.push_back(readLine(e, def));
    } else {
        b.lines.push_back(readLine(n, def));
    }
}

} // namespace

Band readBand(const Node& n, const Definition& def, const char* name) {
    Band b;
    // Set even when the band is false and returns with no lines. That is how defaults tells a
    // heading switched off from one not mentioned, and adds its own only to the latter.
    b.given = true;
    if (auto off = asFlag(n)) {
        if (*off)
            fail(n.where,
                 QStringLiteral("%1 = true nima pomena; false izklopi pas").arg(QLatin1String(name)));
        return b;
    }
    if (!n.isTable()) {
        readLines(n, def, b);
        return b;
    }
    // Any one of these keys marks the table as a band; otherwise it is read as a single line. A
    // when on its own does not decide it, because a line may have one too: { text, when } is one
    // line with a condition.
    if (n.table.count("lines") || n.table.count("every_page") || n.table.count("new_page")) {
        Reader r(n);
        if (const Node* l = r.node("lines")) readLines(*l, def, b);
        if (const Node* w = r.node("when")) b.when = expression(*w, "when");
        if (auto e = r.flag("every_page")) b.everyPage = *e;
        if (auto e = r.flag("new_page")) b.newPage = *e;
        r.finish();
        return b;
    }
    readLines(n, def, b); // one line written as a table
    return b;
}

} // namespace zop::report
