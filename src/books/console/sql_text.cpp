/*
 * Cuts SQL text into tokens that cover it without gaps, so that joining them gives the text back
 * character for character, and groups the tokens into statements. The tokenizer chooses a branch
 * by the current character and the one after it, and helpers find where quoted runs and numbers
 * end. Unclosed quotes and comments run to the end of the text instead of failing. Splitting works
 * on tokens, so a semicolon inside a string or a comment does not end a statement.
 */
#include "books/console/sql_text.h"

namespace zop::books::console {

namespace {

bool wordStart(QChar c) {
    // SQLite takes characters beyond ASCII as parts of an identifier, letters or not.
    return c.isLetter() || c == QLatin1Char('_') || c.unicode() > 127;
}
bool wordPart(QChar c) {
    return wordStart(c) || c.isDigit() || c == QLatin1Char('$');
}

// The end of a quoted run that starts at `i` and closes with `close`; a doubled close is kept inside.
qsizetype quotedEnd(const QString& s, qsizetype i, QChar close) {
    qsizetype j = i + 1;
    while (j < s.size()) {
        if (s[j] == close) {
            // In 'it''s' the doubled quote is stepped over and the one after the s closes. A
            // bracketed name has no such doubling, so its first ] ends it.
            if (close != QLatin1Char(']') && j + 1 < s.size() && s[j + 1] == close) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return s.size(); // unclosed: SQLite will say so
}

qsizetype numberEnd(const QString& s, qsizetype i) {
    qsizetype j = i;
    if (s.mid(i, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0) {
        j += 2;
        while (j < s.size() && (s[j].isDigit() || QStringLiteral("abcdefABCDEF").contains(s[j])))
            ++j;
        return j;
    }
    while (j < s.size() && (s[j].isDigit() || s[j] == QLatin1Char('_')))
        ++j;
    if (j < s.size() && s[j] == QLatin1Char('.')) {
        ++j;
        while (j < s.size() && s[j].isDigit())
            ++j;
    }
    if (j < s.size() && (s[j] == QLatin1Char('e') || s[j] == QLatin1Char('E'))) {
        // The e belongs to the number only when a digit follows it, with or without a sign: 1e5
        // and 1e-5 are one token each, while in 1e+ the number is just the 1.
        qsizetype k = j + 1;
        if (k < s.size() && (s[k] == QLatin1Char('+') || s[k] == QLatin1Char('-'))) ++k;
        if (k < s.size() && s[k].isDigit()) {
            j = k;
            while (j < s.size() && s[j].isDigit())
                ++j;
        }
    }
    return j;
}

} // namespace

QString Token::name() const {
    if (kind == Word) return text.toLower();
    if (kind != Quoted || text.size() < 2) return {};
    QString inner = text.mid(1, text.size() - 2);
    QChar q = text[0];
    // "a""b" gives a"b; a bracketed name is taken as it stands.
    if (q != QLatin1Char('[')) inner.replace(QString(2, q), QString(q));
    return inner.toLower();
}

// A quoted name never matches, so "end" in double quotes is an identifier here and not the
// keyword.
bool Token::is(const char* s) const {
    if (kind == Word) return text.compare(QLatin1String(s), Qt::CaseInsensitive) == 0;
    return kind == Symbol && text == QLatin1String(s);
}

std::vector<Token> tokenize(const QString& s) {
    std::vector<Token> out;
    qsizetype i = 0;
    // Takes the text from i up to end and moves i there. Each branch must pass an end beyond i, or
    // the loop would not finish.
    auto add = [&](Token::Kind k, qsizetype end) {
        out.push_back({k, s.mid(i, end - i)});
        i = end;
    };
    while (i < s.size()) {
        QChar c = s[i];
        QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
        if (c.isSpace()) {
            qsizetype j = i;
            while (j < s.size() && s[j].isSpace())
                ++j;
            add(Token::Space, j);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            qsizetype j = s.indexOf(QLatin1Char('\n'), i);
            add(Token::Comment, j < 0 ? s.size() : j);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            qsizetype j = s.indexOf(QLatin1String("*/"), i + 2);
            add(Token::Comment, j < 0 ? s.size() : j + 2);
        } else if ((c == QLatin1Char('x') || c == QLatin1Char('X')) && next == QLatin1Char('\'')) {
            // quotedEnd wants the index of the opening quote, one past the x. Stepping back
            // afterwards keeps the x in the token.
            ++i;
            qsizetype end = quotedEnd(s, i, QLatin1Char('\''));
            --i;
            add(Token::Blob, end);
        } else if (c == QLatin1Char('\'')) {
            add(Token::String, quotedEnd(s, i, c));
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            add(Token::Quoted, quotedEnd(s, i, c));
        } else if (c == QLatin1Char('[')) {
            add(Token::Quoted, quotedEnd(s, i, QLatin1Char(']')));
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            add(Token::Number, numberEnd(s, i));
        } else if (wordStart(c)) {
            qsizetype j = i;
            while (j < s.size() && wordPart(s[j]))
                ++j;
            add(Token::Word, j);
        } else if (c == QLatin1Char('?') || c == QLatin1Char(':') || c == QLatin1Char('@') ||
                   c == QLatin1Char('$')) {
            qsizetype j = i + 1;
            while (j < s.size() && wordPart(s[j]))
                ++j;
            // A bare ? is a whole parameter, but :, @ or $ needs a name after it and is otherwise
            // a symbol.
            add(j > i + 1 || c == QLatin1Char('?') ? Token::Parameter : Token::Symbol, j);
        } else {
            static const char* const pairs[] = {"||", "<=", ">=", "==", "!=", "<>", "<<", ">>", "->>", "->"};
            qsizetype end = i + 1;
            // The longest match wins whatever the order of the list: for ->> both ->> and ->
            // match, and the larger end is kept.
            for (const char* p : pairs)
                if (s.mid(i, qsizetype(qstrlen(p))) == QLatin1String(p)) {
                    end = std::max(end, i + qsizetype(qstrlen(p)));
                }
            add(Token::Symbol, end);
        }
    }
    return out;
}

QString joined(const std::vector<Token>& tokens) {
    QString s;
    for (const Token& t : tokens)
        s += t.text;
    return s;
}

std::vector<std::vector<Token>> statements(const std::vector<Token>& tokens) {
    std::vector<std::vector<Token>> out(1);
    int depth = 0;
    // A trigger's body holds statements of its own, closed by END.
    bool inTrigger = false;
    for (const Token& t : tokens) {
        if (t.is("(")) ++depth;
        if (t.is(")")) --depth;
        if (t.is("trigger") && depth == 0) inTrigger = true;
        if (inTrigger && t.is("end")) inTrigger = false;
        if (t.is(";") && depth <= 0 && !inTrigger) {
            out.emplace_back();
            continue;
        }
        out.back().push_back(t);
    }
    // A closing semicolon leaves an empty last group, and a group may hold nothing but a comment:
    // `select 1; -- done` comes out as one statement.
    std::vector<std::vector<Token>> kept;
    for (auto& st : out) {
        bool any = false;
        for (const Token& t : st)
            any = any || t.significant();
        if (any) kept.push_back(std::move(st));
    }
    return kept;
}

} // namespace zop::books::console
