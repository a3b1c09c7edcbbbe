// Turns the schema declaration (*.schema) into the typed column keys and the table arrays.
//   schemagen OUT_DIR FILE.schema...
// Line format (blank lines and '#' comments are skipped):
//   table NAME HOME [FILE] [new]
//       HOME is zop|sifranti|jt|ulb|free; FILE for free tables; new: the upgrade makes the table
//   NAME TYPE [= DEFAULT] [upgrade] [delta] [as KEY]
//       TYPE is C(n) N(w) N(w,d) D L M; KEY names the typed key where one name has two kinds across tables
//   tag NAME EXPRESSION [primary]
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Column {
    std::string name, kind, def, key;
    int width = 0, decimals = 0;
    bool upgrade = false, delta = false;
};
struct Tag {
    std::string name, expr;
    bool primary = false;
};
struct Table {
    std::string name, home, file, where;
    bool created = false;
    std::vector<Column> columns;
    std::vector<Tag> tags;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    std::cerr << where << ": " << what << "\n";
    std::exit(1);
}

const std::set<std::string> keywords = {
    "and",    "bool",     "break",   "case",   "char",   "class", "const",    "default",  "delete",  "do",
    "double", "else",     "enum",    "float",  "for",    "goto",  "if",       "int",      "long",    "new",
    "not",    "or",       "private", "public", "return", "short", "signed",   "static",   "switch",  "this",
    "union",  "unsigned", "using",   "void",   "while",  "xor",   "register", "template", "typename"};

std::string ident(const std::string& n) {
    std::string s = n;
    for (char& c : s)
        if (!(isalnum(static_cast<unsigned char>(c)) || c == '_')) c = '_';
    if (isdigit(static_cast<unsigned char>(s[0]))) s = "_" + s;
    return keywords.count(s) ? s + "_" : s;
}

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string quoted(const std::string& s) {
    std::string r = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') r += '\\';
        r += c;
    }
    return r + "\"";
}

Column parseColumn(const std::string& where, std::istringstream& in, const std::string& name) {
    Column c;
    c.name = lower(name);
    std::string type;
    in >> type;
    auto args = [&](int& a, int& b) {
        auto open = type.find('('), close = type.find(')');
        if (open == std::string::npos || close == std::string::npos) fail(where, "width expected in " + type);
        std::string inner = type.substr(open + 1, close - open - 1);
        auto comma = inner.find(',');
        a = std::stoi(inner.substr(0, comma));
        b = comma == std::string::npos ? 0 : std::stoi(inner.substr(comma + 1));
    };
    switch (type.empty() ? '?' : toupper(static_cast<unsigned char>(type[0]))) {
    case 'C': {
        int unused;
        c.kind = "Char";
        args(c.width, unused);
        if (c.width < 1 || c.width > 254) fail(where, "character width 1..254");
        break;
    }
    case 'N':
        c.kind = "Numeric";
        args(c.width, c.decimals);
        if (c.width < 1 || c.width > 20 || c.decimals < 0 || c.decimals > c.width) fail(where, "bad N(w,d)");
        break;
    case 'D':
        c.kind = "Date", c.width = 8;
        break;
    case 'L':
        c.kind = "Logical", c.width = 1;
        break;
    case 'M':
        c.kind = "Memo", c.width = 10;
        break;
    default:
        fail(where, "unknown type '" + type + "'");
    }
    std::string word;
    while (in >> word) {
        if (word == "=") {
            if (!(in >> c.def)) fail(where, "default expected");
            if (c.def.front() == '"') {
                std::string rest;
                while (c.def.size() < 2 || c.def.back() != '"') {
                    if (!(in >> rest)) fail(where, "unterminated default");
                    c.def += " " + rest;
                }
                c.def = c.def.substr(1, c.def.size() - 2);
            }
        } else if (word == "upgrade") {
            c.upgrade = true;
        } else if (word == "delta") {
            c.delta = true;
        } else if (word == "as") {
            if (!(in >> c.key)) fail(where, "key name expected after 'as'");
        } else {
            fail(where, "unknown word '" + word + "'");
        }
    }
    if (c.key.empty()) c.key = c.name;
    return c;
}

std::vector<Table> parse(const std::vector<std::string>& files) {
    std::vector<Table> tables;
    for (const auto& file : files) {
        std::ifstream in(file);
        if (!in) fail(file, "cannot read");
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::string where = file + ":" + std::to_string(number);
            if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            std::istringstream words(line);
            std::string first;
            if (!(words >> first)) continue;
            if (first == "table") {
                Table t;
                t.where = where;
                std::string word;
                words >> t.name >> t.home;
                t.name = lower(t.name);
                if (t.home == "free" && !(words >> t.file)) fail(where, "free table needs a file");
                while (words >> word) {
                    if (word != "new") fail(where, "unknown word '" + word + "'");
                    t.created = true;
                }
                static const std::set<std::string> homes = {"zop", "sifranti", "jt", "ulb", "free"};
                if (!homes.count(t.home)) fail(where, "unknown home " + t.home);
                tables.push_back(t);
            } else if (tables.empty()) {
                fail(where, "column outside a table");
            } else if (first == "tag") {
                Tag g;
                words >> g.name >> g.expr;
                std::string word;
                while (words >> word) {
                    if (word != "primary") fail(where, "unknown word '" + word + "'");
                    g.primary = true;
                }
                tables.back().tags.push_back(g);
            } else {
                Column c = parseColumn(where, words, first);
                for (const auto& other : tables.back().columns)
                    if (other.name == c.name) fail(where, "column " + c.name + " twice");
                tables.back().columns.push_back(c);
            }
        }
    }
    return tables;
}

std::string keyType(const std::string& kind) {
    if (kind == "Numeric") return "NumberCol";
    if (kind == "Date") return "DateCol";
    if (kind == "Logical") return "BoolCol";
    return "TextCol";
}

void write(const std::string& path, const std::string& text) {
    std::ifstream old(path);
    std::stringstream current;
    current << old.rdbuf();
    if (old && current.str() == text) return; // keep the timestamp so nothing rebuilds
    std::ofstream out(path);
    out << text;
    if (!out) fail(path, "cannot write");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) fail("schemagen", "usage: schemagen OUT_DIR FILE.schema...");
    std::vector<std::string> files(argv + 2, argv + argc);
    auto tables = parse(files);

    struct Key {
        std::string name, type;
    };
    std::map<std::string, Key> keys; // key identifier -> stored name and key type
    std::set<std::string> tableNames;
    for (const auto& t : tables) {
        if (!tableNames.insert(t.name + "@" + t.home).second) fail(t.where, "table " + t.name + " twice");
        for (const auto& c : t.columns) {
            auto [it, added] = keys.emplace(c.key, Key{c.name, keyType(c.kind)});
            if (!added && (it->second.type != keyType(c.kind) || it->second.name != c.name))
                fail(t.where, "column " + c.name + " has two kinds across tables: give one 'as KEY'");
        }
        for (const auto& g : t.tags) {
            std::string expr = g.expr + "+";
            for (size_t from = 0, plus; (plus = expr.find('+', from)) != std::string::npos; from = plus + 1)
                if (!std::any_of(t.columns.begin(), t.columns.end(), [&](const Column& c) {
                        return c.name == lower(expr.substr(from, plus - from));
                    }))
                    fail(t.where, "tag " + g.name + " names an unknown column");
        }
    }

    std::ostringstream h;
    h << "#pragma once\n// Generated from the schema declaration; do not edit.\n"
         "#include \"core/column_key.h\"\n\nnamespace zop::col {\n\n";
    int id = 0;
    for (const auto& [key, k] : keys)
        h << "inline constexpr " << k.type << " " << ident(key) << "{" << id++ << ", " << quoted(k.name)
          << "};\n";
    h << "\n} // namespace zop::col\n\nnamespace zop {\n\ninline constexpr int columnKeyCount = " << id
      << ";\n\n// Every key by id: its stored name and whether it is text, number, date or logical.\n"
         "inline constexpr ColumnKeyInfo columnKeys[columnKeyCount] = {\n";
    for (const auto& [key, k] : keys)
        h << "    {" << quoted(k.name) << ", KeyKind::" << k.type.substr(0, k.type.size() - 3) << "},\n";
    h << "};\n\n} // namespace zop\n";
    write(std::string(argv[1]) + "/columns.h", h.str());

    std::ostringstream th, tc;
    th << "#pragma once\n// Generated from the schema declaration; do not edit.\n"
          "#include \"core/table_def.h\"\n\nnamespace zop::tables {\n\n";
    tc << "// Generated from the schema declaration; do not edit.\n#include \"tables.h\"\n\n"
          "namespace zop::tables {\nnamespace {\n\n";
    for (const auto& t : tables) {
        std::string id_ = ident(t.name);
        tc << "constexpr ColumnDef " << id_ << "_columns[] = {\n";
        for (const auto& c : t.columns)
            tc << "    {" << quoted(c.name) << ", Kind::" << c.kind << ", " << c.width << ", " << c.decimals
               << ", " << quoted(c.def) << ", " << (c.upgrade ? "true" : "false") << ", "
               << (c.delta ? "true" : "false") << "},\n";
        tc << "};\n";
        if (!t.tags.empty()) {
            tc << "constexpr TagDef " << id_ << "_tags[] = {\n";
            for (const auto& g : t.tags)
                tc << "    {" << quoted(g.name) << ", " << quoted(lower(g.expr)) << ", "
                   << (g.primary ? "true" : "false") << "},\n";
            tc << "};\n";
        }
        tc << "\n";
    }
    tc << "} // namespace\n\n";
    std::set<std::string> declared;
    for (const auto& t : tables) {
        std::string id_ = ident(t.name);
        if (!declared.insert(id_).second) fail(t.where, "table name " + t.name + " twice");
        std::string home = t.home;
        home[0] = static_cast<char>(toupper(home[0]));
        th << "extern const TableDef " << id_ << ";\n";
        tc << "const TableDef " << id_ << "{" << quoted(t.name) << ", Home::" << home << ", "
           << quoted(t.file) << ", " << id_ << "_columns, " << (t.tags.empty() ? "{}" : id_ + "_tags") << ", "
           << (t.created ? "true" : "false") << ", \"\"};\n";
    }
    th << "\n// Every declared table, in declaration order.\nstd::span<const TableDef* const> all();\n"
          "const TableDef* find(std::string_view name);\n\n} // namespace zop::tables\n";
    tc << "\nnamespace {\nconstexpr const TableDef* everyTable[] = {\n";
    for (const auto& t : tables)
        tc << "    &" << ident(t.name) << ",\n";
    tc << "};\n} // namespace\n\nstd::span<const TableDef* const> all() { return everyTable; }\n\n"
          "const TableDef* find(std::string_view name) {\n    for (auto* t : everyTable)\n"
          "        if (t->name == name) return t;\n    return nullptr;\n}\n\n} // namespace zop::tables\n";
    write(std::string(argv[1]) + "/tables.h", th.str());
    write(std::string(argv[1]) + "/tables.cpp", tc.str());
    return 0;
}
