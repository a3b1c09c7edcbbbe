/*
 * Builds a tree of Nodes from parsed TOML and reads typed values out of it. Node::of copies the
 * table structure, and overlay merges a further table into it; Reader then looks up keys, notes
 * which were asked for and reports wrong kinds at their file and line. Leaves point into the
 * parsed TOML, which must therefore outlive the nodes.
 */
#include "report/toml_view.h"

#include <algorithm>

namespace zop::report {

Where whereOf(const toml::node& n) {
    const toml::source_region& s = n.source();
    return {s.path ? QString::fromStdString(*s.path) : QString(), int(s.begin.line)};
}

Node Node::of(const toml::node& n) {
    Node out;
    out.where = whereOf(n);
    if (const toml::table* t = n.as_table())
        out.overlay(*t);
    else
        out.value = &n;
    return out;
}

// A later table wins. Where both sides hold a table they merge key by key; otherwise the new value
// replaces the old one along with its position. A replaced key keeps its place in the order, and
// this node takes the position of the table laid over it last.
void Node::overlay(const toml::table& t) {
    where = whereOf(t);
    for (const auto& [key, value] : t) {
        const std::string k(key.str());
        auto it = table.find(k);
        if (it == table.end()) {
            order.push_back(k);
            table.emplace(k, Node::of(value));
        } else if (it->second.isTable() && value.is_table()) {
            it->second.overlay(*value.as_table());
        } else {
            it->second = Node::of(value);
        }
    }
}

// Only a key that is present is marked as used; asking for an absent one leaves no trace.
const Node* Reader::node(const std::string& key) {
    auto it = n_.table.find(key);
    if (it == n_.table.end()) return nullptr;
    used_.push_back(key);
    return &it->second;
}

std::optional<QString> Reader::text(const std::string& key) {
    const Node* n = node(key);
    if (!n) return std::nullopt;
    auto t = asText(*n);
    if (!t) fail(n->where, QStringLiteral("%1 mora biti besedilo").arg(QString::fromStdString(key)));
    return t;
}

std::optional<double> Reader::number(const std::string& key, double least, double most) {
    const Node* n = node(key);
    if (!n) return std::nullopt;
    auto v = asNumber(*n);
    if (!v) fail(n->where, QStringLiteral("%1 mora biti število").arg(QString::fromStdString(key)));
    // Written as a negated test so that NaN, which TOML allows, is refused too; both bounds are
    // allowed values.
    if (!(*v >= least && *v <= most))
        fail(n->where, QStringLiteral("%1 mora biti med %2 in %3")
                           .arg(QString::fromStdString(key))
                           .arg(least)
                           .arg(most));
    return v;
}

std::optional<bool> Reader::flag(const std::string& key) {
    const Node* n = node(key);
    if (!n) return std::nullopt;
    auto v = asFlag(*n);
    if (!v) fail(n->where, QStringLiteral("%1 mora biti true ali false").arg(QString::fromStdString(key)));
    return v;
}

// Call it after all keys have been asked for, since any key not yet read counts as unknown. Going
// by the written order makes the first such key the one reported.
void Reader::finish() const {
    for (const std::string& k : n_.order)
        if (std::find(used_.begin(), used_.end(), k) == used_.end())
            fail(n_.table.at(k).where, QStringLiteral("neznan ključ »%1«").arg(QString::fromStdString(k)));
}

std::optional<QString> asText(const Node& n) {
    if (!n.value) return std::nullopt;
    if (auto s = n.value->value<std::string>()) return QString::fromStdString(*s);
    return std::nullopt;
}

std::optional<double> asNumber(const Node& n) {
    if (!n.value || !(n.value->is_integer() || n.value->is_floating_point())) return std::nullopt;
    return n.value->value<double>();
}

std::optional<bool> asFlag(const Node& n) {
    // Only a real boolean passes: 1 or "true" in quotes gives nothing.
    if (!n.value || !n.value->is_boolean()) return std::nullopt;
    return n.value->value<bool>();
}

bool isArray(const Node& n) {
    return n.value && n.value->is_array();
}

std::vector<Node> elements(const Node& n) {
    std::vector<Node> out;
    if (!isArray(n)) return out;
    for (const toml::node& e : *n.value->as_array())
        out.push_back(Node::of(e));
    return out;
}

QString kindName(const Node& n) {
    // Tables must be ruled out first, because their value is null and the tests below dereference
    // it.
    if (n.isTable()) return QStringLiteral("tabela");
    if (n.value->is_array()) return QStringLiteral("seznam");
    if (n.value->is_string()) return QStringLiteral("besedilo");
    if (n.value->is_boolean()) return QStringLiteral("logična vrednost");
    if (n.value->is_number()) return QStringLiteral("število");
    return QStringLiteral("vrednost");
}

} // namespace zop::report
