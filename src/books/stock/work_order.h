#pragma once
// A work order's stock. Uredi gives back what the stored order moved; Save, in one transaction,
// finds the stored order still the one given back, prices every material at its average, cuts it
// to what is on hand, takes the materials out and puts the product in at their value, and writes.
#include "core/decimal.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace zop::store {
class Cursor;
class Row;
class Workspace;
struct SavePlan;
} // namespace zop::store

namespace zop::books::stock {

// A material line from the product's bill of materials, for `times` products.
void materialFromBill(store::Row& line, const store::Row& part, const Decimal& number, const Decimal& times);

class WorkOrderStock {
public:
    // Over the order's header and its lines (following the header) as `ws` holds them.
    WorkOrderStock(store::Workspace& ws, store::Cursor& header, store::Cursor& lines);

    // Uredi: the current order as stored now, its product's receipt and its materials' issues
    // given back, held with the edit.
    void takeBack();
    // Undo: nothing is given back any more.
    void forget() { taken_ = {}; }

    struct Outcome {
        bool saved = false;
        QStringList told; // what the clerk is told, in order: the cuts, then what stopped Save
    };
    Outcome save();
    // The materials' lines, the articles, the order; the average follows what is stored then.
    static store::SavePlan savePlan();

private:
    // What the stored order moved: its product's receipt and its materials, in the lines' order.
    struct Moved {
        bool given = false; // taken back by an Uredi
        Decimal number;
        QString product;
        Decimal quantity, value;
        struct Material {
            std::int64_t recno;
            QString code;
            Decimal quantity;
            bool operator==(const Material&) const = default;
        };
        std::vector<Material> materials;
        bool operator==(const Moved&) const = default;
    };
    Moved stored(const Decimal& number) const;
    bool costAndMove(Outcome& out);

    store::Workspace& ws_;
    store::Cursor& header_;
    store::Cursor& lines_;
    store::Cursor& articles_;
    Moved taken_;
};

} // namespace zop::books::stock
