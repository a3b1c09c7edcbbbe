#pragma once
// A layout's TOML with its includes merged in (tables key by key, anything else replaced), each value
// still knowing its file and line; and a reader that refuses keys it was not asked for.
#include "report/expr.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <toml++/toml.h>
#include <vector>

namespace zop::report {

struct Node {
    const toml::node* value = nullptr; // null for a table
    std::map<std::string, Node> table;
    std::vector<std::string> order; // keys as written
    Where where;

    bool isTable() const { return value == nullptr; }
    static Node of(const toml::node& n);
    void overlay(const toml::table& t);
};

Where whereOf(const toml::node& n);

// Reads one table's keys; finish() fails on the first key that nobody asked for.
class Reader {
public:
    explicit Reader(const Node& n)
        : n_(n) {}
    const Where& where() const { return n_.where; }
    bool has(const std::string& key) const { return n_.table.count(key) > 0; }
    const Node* node(const std::string& key);
    std::optional<QString> text(const std::string& key);
    std::optional<double> number(const std::string& key, double least, double most);
    std::optional<bool> flag(const std::string& key);
    void finish() const;

private:
    const Node& n_;
    std::vector<std::string> used_;
};

// A value that is not a table.
std::optional<QString> asText(const Node& n);
std::optional<double> asNumber(const Node& n);
std::optional<bool> asFlag(const Node& n);
// The elements of an array, each as a Node; an empty list when it is no array.
std::vector<Node> elements(const Node& n);
bool isArray(const Node& n);
QString kindName(const Node& n);

} // namespace zop::report
