#include "books/numbers.h"
#include "core/error.h"
#include "store/workspace_fixture.h"

namespace zop::store::test {
namespace {

TEST_F(WorkspaceTest, ANumberIsTheCounterRaisedByOneWhicheverStationTakesIt) {
    for (auto [type, last] : {std::pair{"PREV", 41}, {"DOBA", 7}})
        insert(*a, tables::stev, [&](Row& r) {
            r.set(col::sif_tip, type);
            r.set(col::sif_dok, Decimal(last));
        });
    EXPECT_EQ(books::takeNumber(*a, "PREV"), 42);
    EXPECT_EQ(books::takeNumber(*b, "PREV"), 43);
    EXPECT_EQ(one(*a, "SELECT group_concat(sif_tip || ' ' || sif_dok, ', ') FROM stev"), "PREV 43, DOBA 7");
    try {
        books::takeNumber(*a, "RACU");
        ADD_FAILURE() << "a type without a counter row gave a number";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("RACU"));
        EXPECT_EQ(e.table(), "stev");
    }
}

} // namespace
} // namespace zop::store::test
