#include "books/numbers.h"
#include "books/schema/counters.h"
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

// A number a stored document of the type has already is passed over, so that no two documents
// share one (and its lines): one saved under a number of the year before, say.
TEST_F(WorkspaceTest, ANumberInUseIsPassedOver) {
    insert(*a, tables::stev, [&](Row& r) {
        r.set(col::sif_tip, "PREV");
        r.set(col::sif_dok, Decimal(0));
    });
    for (int used : {1, 2, 4})
        insert(*a, tables::prevpart, [&](Row& r) { r.set(col::sif_dok, Decimal(used)); });
    EXPECT_EQ(books::takeNumber(*a, "PREV"), 3);
    EXPECT_EQ(books::takeNumber(*b, "PREV"), 5);
    EXPECT_EQ(books::takeNumber(*a, "PREV"), 6);
    for (std::string_view type : books::schema::documentTypes)
        EXPECT_TRUE(books::numberedIn(QString::fromLatin1(type.data(), qsizetype(type.size())))) << type;
}

} // namespace
} // namespace zop::store::test
