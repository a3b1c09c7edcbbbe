/*
 * Compares column values and tests conditions in memory, and holds the table operations that need
 * no more than the Table interface. Equality and prefix tests look at the raw value; ordering goes
 * through compareValues, which swaps text for its Slovenian key in name columns.
 */
#include "store/table.h"

#include "core/error.h"
#include "store/stored.h"

namespace zop::store {

namespace {

// UTF-8 bytes follow code point order; QString's own comparison goes by UTF-16 units, which places
// characters above U+FFFF differently.
int compareBytes(const QString& a, const QString& b) {
    QByteArray x = a.toUtf8(), y = b.toUtf8();
    return x < y ? -1 : y < x ? 1 : 0;
}

// Both values must hold the same type, else std::get throws std::bad_variant_access.
int compareRaw(const Value& a, const Value& b) {
    if (auto* s = std::get_if<QString>(&a)) return compareBytes(*s, std::get<QString>(b));
    if (auto* d = std::get_if<Decimal>(&a)) {
        auto o = *d <=> std::get<Decimal>(b);
        return o < 0 ? -1 : o > 0 ? 1 : 0;
    }
    if (auto* t = std::get_if<QDate>(&a)) {
        const QDate& u = std::get<QDate>(b);
        // An empty date comes before every real one: empty against set gives 0 - 1 = -1, two empty
        // ones give 0.
        if (t->isNull() || u.isNull()) return int(u.isNull()) - int(t->isNull());
        return *t < u ? -1 : u < *t ? 1 : 0;
    }
    return int(std::get<bool>(a)) - int(std::get<bool>(b));
}

} // namespace

int compareValues(const Column& c, const Value& a, const Value& b) {
    if (a.index() != b.index())
        throw Error(ErrorCode::Schema,
                    QStringLiteral("Stolpca %1 ni mogoče primerjati s to vrsto vrednosti").arg(c.name));
    if (!c.foreign && c.kind == Kind::Char && sortsAsName(c.name)) {
        QByteArray x = nameKey(std::get<QString>(a)), y = nameKey(std::get<QString>(b));
        return x < y ? -1 : y < x ? 1 : 0;
    }
    return compareRaw(a, b);
}

bool holds(const Condition& cond, const Column& c, const Value& v) {
    switch (cond.op) {
    case Condition::Eq:
        // Raw even for a name column, where the key ignores case: "Novak" and "NOVAK" satisfy Le
        // and Ge against each other, but not Eq.
        return compareRaw(v, cond.value) == 0;
    case Condition::Ne:
        return compareRaw(v, cond.value) != 0;
    case Condition::Lt:
        return compareValues(c, v, cond.value) < 0;
    case Condition::Le:
        return compareValues(c, v, cond.value) <= 0;
    case Condition::Gt:
        return compareValues(c, v, cond.value) > 0;
    case Condition::Ge:
        return compareValues(c, v, cond.value) >= 0;
    case Condition::StartsWith:
        return std::get<QString>(v).startsWith(std::get<QString>(cond.value));
    }
    return false;
}

void useExclusively(const std::vector<Table*>& tables) {
    std::vector<std::optional<Use>> before;
    // What each table held is noted before any lock changes, since the way back depends on it:
    // free tables are released, others return to their former use.
    for (Table* t : tables)
        before.push_back(t->held());
    for (size_t i = 0; i < tables.size(); ++i) {
        if (tables[i]->tryUse(Use::Exclusive)) continue;
        for (size_t k = 0; k < i; ++k) {
            if (before[k])
                tables[k]->tryUse(*before[k]); // back to shared: always granted
            else
                tables[k]->release();
        }
        QString name = tables[i]->name();
        throw Error(ErrorCode::InUse, QStringLiteral("Tabela %1 je v uporabi").arg(name), {}, name);
    }
}

void Table::eachValue(const Select& s, int column, const std::function<void(const Value&)>& visit) {
    // Paging is reset so that the whole selection is visited, and `only` is cleared because it
    // could leave the wanted column empty. Conditions, order and direction stay.
    Select all = s;
    all.limit = -1;
    all.after = nullptr;
    all.only.clear();
    for (const Row& r : select(all))
        visit(r.value(column));
}

} // namespace zop::store
