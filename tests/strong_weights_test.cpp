// The strong brain's trained tables: the embedded resource reads, its text survives a
// round trip, and a text with a fault is refused with what is wrong.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/resources.h"
#include "strong/weights.h"

namespace pentad::strong {
namespace {

// Gives the error text of parse_weights, which is empty when the whole text was accepted.
std::string parse(const std::string& text, Weights& w) { return parse_weights(text.data(), text.size(), w); }

TEST(StrongWeights, TheEmbeddedTablesReadAndSurviveARoundTrip) {
    const Resource* r = find_resource("strong_weights");
    ASSERT_NE(r, nullptr);
    auto read = std::make_unique<Weights>();
    ASSERT_EQ(parse_weights(reinterpret_cast<const char*>(r->data), r->size, *read), "");
    // A byte-for-byte comparison of the whole struct, so a difference in one value of one table
    // fails it.
    EXPECT_EQ(std::memcmp(read.get(), &default_weights(), sizeof(Weights)), 0);

    const std::string text = format_weights(*read, "two lines\nof header");
    auto again = std::make_unique<Weights>();
    ASSERT_EQ(parse(text, *again), "");
    EXPECT_EQ(std::memcmp(read.get(), again.get(), sizeof(Weights)), 0);
    // rfind from position 0 can match only at the start, so this checks that each header line
    // became a "# " line ahead of the tables.
    EXPECT_EQ(text.rfind("# two lines\n# of header\n", 0), 0u);
}

TEST(StrongWeights, AFaultyTextIsRefusedAndLeavesTheTablesAlone) {
    auto w = std::make_unique<Weights>();
    const std::string good = format_weights(*w, "");
    // The text in from must occur in good: otherwise find gives npos and replace throws
    // std::out_of_range.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const struct {
        std::string text, error;
    } cases[] = {
        {replaced("own 3640", "own 1820"), "own: 3640 values expected"},
        {replaced("mask 16384\n0", "mask 16384\n40000"), "mask: value 0 is no 16-bit number"},
        {replaced("two_ply 0", "two_ply 2"), "two_ply: 0 or 1 expected"},
        {replaced("two_ply 0", ""), "no two_ply"},
        {good + "extra 1 0\n", "unknown table extra"},
        {good.substr(0, good.find("order_their")), "no table order_their"},
    };
    // Set after good was formatted, so the texts do not carry this 7, and a parse that stored
    // values before meeting the fault would overwrite it.
    w->own[0][0] = 7;
    for (const auto& c : cases) {
        EXPECT_EQ(parse(c.text, *w), c.error);
        EXPECT_EQ(w->own[0][0], 7);
    }
}

}  // namespace
}  // namespace pentad::strong
