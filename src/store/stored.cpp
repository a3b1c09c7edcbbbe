/*
 * Defines how a column's value looks in SQLite: its declared type and default, the bound form, the
 * way back, and the SQL term it sorts by. bindValue() and readValue() are a pair, so a change to a
 * stored form has to be made in both and in sqlDefault(). Name columns sort by a key that is built
 * twice, as SQL in nameKeyExpression() and as bytes in nameKey(), and the two have to agree.
 */
#include "store/stored.h"

#include "core/error.h"
#include "store/sqlite.h"

#include <QRegularExpression>

namespace zop::store {

QString sqlType(const Column& c) {
    switch (c.kind) {
    case Kind::Char:
        return QStringLiteral("CHAR(%1)").arg(c.width);
    case Kind::Memo:
        return QStringLiteral("TEXT");
    case Kind::Date:
        return QStringLiteral("DATE");
    case Kind::Logical:
        return QStringLiteral("BOOLEAN");
    case Kind::Numeric:
        break;
    }
    // The name contains INT, which gives the column integer affinity in SQLite: a text such as
    // '1250' written by another program is stored as an integer.
    return QStringLiteral("SCALED_INT(%1,%2)").arg(c.width).arg(c.decimals);
}

Column columnOfSqlType(const QString& name, const QString& declaredType) {
    static const QRegularExpression sized(
        QStringLiteral(R"(^\s*(CHAR|SCALED_INT)\s*\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    Column c;
    c.name = name.toLower();
    QString t = declaredType.trimmed().toUpper();
    if (t == QLatin1String("TEXT")) {
        c.kind = Kind::Memo, c.width = 10;
    } else if (t == QLatin1String("DATE")) {
        c.kind = Kind::Date, c.width = 8;
    } else if (t == QLatin1String("BOOLEAN")) {
        c.kind = Kind::Logical, c.width = 1;
    } else if (auto m = sized.match(t); m.hasMatch()) {
        c.kind = m.captured(1) == QLatin1String("CHAR") ? Kind::Char : Kind::Numeric;
        c.width = m.captured(2).toInt();
        // Without a second number the capture is empty and toInt() gives 0, so SCALED_INT(8) has
        // no decimals.
        c.decimals = m.captured(3).toInt();
        if (c.kind == Kind::Char && !m.captured(3).isEmpty()) c.foreign = true;
    } else {
        // A type that sqlType() does not write is kept as text and marked foreign, so that inserts
        // leave the column to the file's default.
        c.kind = Kind::Memo, c.foreign = true;
    }
    return c;
}

Column columnOf(const ColumnDef& def) {
    Column c;
    c.name = QString::fromUtf8(def.name.data(), qsizetype(def.name.size()));
    c.kind = def.kind;
    c.width = def.width;
    c.decimals = def.decimals;
    // Keeps the address, so the definition has to outlive the column.
    c.declared = &def;
    return c;
}

namespace {
QString literal(QString s) {
    return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}
} // namespace

bool hasConstantDefault(const Column& c) {
    return !(c.kind == Kind::Date && c.declared && c.declared->defaultValue == "today");
}

QString sqlDefault(const Column& c) {
    // SQLite takes an expression as a default only in parentheses; it is evaluated at each insert.
    if (!hasConstantDefault(c)) return QStringLiteral("(date('now','localtime'))");
    Value v = defaultValue(c, QDate());
    switch (c.kind) {
    case Kind::Numeric:
        // Written as stored: 1.5 with two decimals becomes 150.
        return QString::number(std::get<Decimal>(v).scaledTo(c.decimals));
    case Kind::Logical:
        return std::get<bool>(v) ? QStringLiteral("1") : QStringLiteral("0");
    case Kind::Date: {
        const QDate& d = std::get<QDate>(v);
        return literal(d.isNull() ? QString() : d.toString(Qt::ISODate));
    }
    case Kind::Char:
    case Kind::Memo:
        break;
    }
    return literal(std::get<QString>(v));
}

QString columnDefinition(const Column& c) {
    return quoted(c.name) + QLatin1Char(' ') + sqlType(c) + QStringLiteral(" NOT NULL DEFAULT ") +
           sqlDefault(c);
}

// The value has to hold the alternative that belongs to the column's kind, or std::get throws.
// 12.5 with two decimals is bound as 1250, and a null date as an empty text, not NULL, since
// columnDefinition() makes columns NOT NULL.
void bindValue(Statement& st, int parameter, const Column& c, const Value& v) {
    switch (c.kind) {
    case Kind::Numeric:
        st.bind(parameter, std::get<Decimal>(v).scaledTo(c.decimals));
        return;
    case Kind::Logical:
        st.bind(parameter, std::int64_t(std::get<bool>(v) ? 1 : 0));
        return;
    case Kind::Date: {
        const QDate& d = std::get<QDate>(v);
        st.bind(parameter, d.isNull() ? QString() : d.toString(Qt::ISODate));
        return;
    }
    case Kind::Char:
    case Kind::Memo:
        break;
    }
    st.bind(parameter, std::get<QString>(v));
}

namespace {

[[noreturn]] void unreadable(const Column& c, const QString& table, const QString& text) {
    throw Error(
        ErrorCode::Value,
        QStringLiteral("Vrednosti \"%1\" v stolpcu %2 tabele %3 ni mogoče prebrati").arg(text, c.name, table),
        {}, table);
}

Decimal readNumber(const Statement& st, int i, const Column& c, const QString& table) {
    if (st.isInteger(i)) return Decimal::fromStored(st.integer(i), c.decimals);
    if (st.isNull(i)) return Decimal();
    // An outside program wrote a real or a text: still the value times 10^d.
    QString text = st.text(i);
    auto d = Decimal::parse(text.toStdString());
    if (!d) unreadable(c, table, text);
    // This is 10^-d: a text '1250.4' in a column with two decimals becomes 12.504 and is rounded
    // to 12.50.
    Decimal scale = Decimal::fromScaled(1, c.decimals);
    return (*d * scale).rounded(c.decimals);
}

} // namespace

Value readValue(const Statement& st, int i, const Column& c, const QString& table) {
    if (c.foreign) return st.text(i);
    switch (c.kind) {
    case Kind::Numeric:
        return readNumber(st, i, c, table);
    case Kind::Logical:
        // A text that is not a number, such as 'true', gives toInt() 0 and reads as false.
        return st.isInteger(i) ? st.integer(i) != 0 : st.text(i).toInt() != 0;
    case Kind::Date: {
        QString text = st.text(i).trimmed();
        if (text.isEmpty()) return QDate();
        QDate d = QDate::fromString(text, Qt::ISODate);
        if (!d.isValid()) unreadable(c, table, text);
        return d;
    }
    case Kind::Char:
        return withoutTrailingBlanks(st.text(i));
    case Kind::Memo:
        break;
    }
    return st.text(i);
}

// ---- Slovenian order

namespace {
struct Letter {
    const char16_t* from;
    const char* to;
};
// After lower-casing, '{' and '|' follow every ASCII letter: "cz" < "č" < "ć" < "d".
constexpr Letter letters[] = {{u"Č", "c{"}, {u"č", "c{"}, {u"Ć", "c|"}, {u"ć", "c|"}, {u"Đ", "d{"},
                              {u"đ", "d{"}, {u"Š", "s{"}, {u"š", "s{"}, {u"Ž", "z{"}, {u"ž", "z{"}};
} // namespace

bool sortsAsName(const QString& column) {
    return column.startsWith(QLatin1String("naz_"), Qt::CaseInsensitive);
}

QString nameKeyExpression(const QString& operand) {
    QString e = operand;
    // Nests one replace() per letter inside the next. Both cases are listed because SQLite's
    // lower() changes ASCII only. An index on this expression serves only while the generated text
    // stays the same.
    for (const Letter& l : letters)
        e = QStringLiteral("replace(%1,'%2','%3')").arg(e, QString::fromUtf16(l.from), QLatin1String(l.to));
    return QStringLiteral("lower(%1)").arg(e);
}

QByteArray nameKey(const QString& text) {
    // "Čeh" becomes "c{eh" and so sorts after "Czar", whose key is "czar", since '{' comes after
    // 'z'.
    QString s = text;
    for (const Letter& l : letters)
        s.replace(QString::fromUtf16(l.from), QLatin1String(l.to));
    QByteArray b = s.toUtf8();
    for (char& ch : b)
        if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a'); // as SQLite's lower(): ASCII only
    return b;
}

QString orderTerm(const Column& c) {
    return orderTermOfParameter(c, quoted(c.name));
}

// Column and parameter go through the same expression, so a key is compared with a key and not
// with a plain name.
QString orderTermOfParameter(const Column& c, const QString& parameter) {
    return !c.foreign && c.kind == Kind::Char && sortsAsName(c.name) ? nameKeyExpression(parameter)
                                                                     : parameter;
}

} // namespace zop::store
