#pragma once
// SQL as a person types it into the console, cut into tokens the way SQLite reads them, so that a
// line can be looked at and changed without touching its strings, comments or spacing.
#include <QString>
#include <vector>

namespace zop::books::console {

struct Token {
    enum Kind { Word, Quoted, String, Number, Blob, Parameter, Symbol, Space, Comment };
    Kind kind = Space;
    QString text; // as typed

    bool significant() const { return kind != Space && kind != Comment; }
    bool isName() const { return kind == Word || kind == Quoted; }
    // An identifier without its quotes, in lower case; empty for anything else.
    QString name() const;
    bool is(const char* keywordOrSymbol) const; // a word in any case, or a symbol
};

std::vector<Token> tokenize(const QString& sql);
QString joined(const std::vector<Token>& tokens);

// The statements of a line, each without its closing ';'; blank ones left out.
std::vector<std::vector<Token>> statements(const std::vector<Token>& tokens);

} // namespace zop::books::console
