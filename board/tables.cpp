// Loading the pattern tables from the embedded data blocks and the start-up table
// build (the turn driver loads the book beside them). The line tables are fixed arrays inside the engine, so loading is
// a copy and freeing releases nothing.
#include "board/tables.h"

#include <cstring>

#include "board/board_model.h"
#include "resources/resources.h"

namespace pentad {

namespace {
constexpr std::size_t WHITES_SIZE = 4 * CODES;  // 26244
constexpr std::size_t SEC4_SIZE = CODES;        // 6561
}  // namespace

const Resource* data_block(Engine& e, const char* name) {
    return e.platform ? e.platform->data_block(name) : find_resource(name);
}

const char* load_tables(Engine& e) {
    const Resource* whites = data_block(e, "whites");
    if (!whites || whites->size != WHITES_SIZE) return "whites";
    const Resource* sec4 = data_block(e, "sec4");
    if (!sec4 || sec4->size != SEC4_SIZE) return "sec4";
    std::memcpy(e.line_class, whites->data, CODES);
    std::memcpy(e.key_points, whites->data + CODES, CODES);
    std::memcpy(e.lift_points, whites->data + 2 * CODES, CODES);
    std::memcpy(e.second_four, sec4->data, CODES);
    e.tables_loaded = 1;
    return nullptr;
}

void build_category_lists(Engine& e) {
    // A category is a class byte: the level, then the rest (the second line's level
    // where that is stronger).
    for (int c = 0; c < CLASSES; ++c) {
        const int level = level_of(c), rest = rest_of(c);
        int own, opp;
        if (level == LEVEL_FIVE) {
            if (rest == 0) own = OWN_FIVE, opp = OPP_FIVE;
            else own = FIVE_WITH_REST, opp = FIVE_WITH_REST;
        } else if (level == LEVEL_STRAIGHT_FOUR) {
            own = OWN_STRAIGHT_FOUR, opp = OPP_STRAIGHT_FOUR;
        } else if (level == LEVEL_FOUR) {
            if (rest == LEVEL_FOUR) own = OWN_DOUBLE_FOUR, opp = OPP_DOUBLE_FOUR;
            else if (rest == LEVEL_OPEN_THREE) own = OWN_FOUR_THREE, opp = OPP_FOUR_THREE;
            else own = OWN_FOUR, opp = OPP_FOUR;
        } else if (level == LEVEL_OPEN_THREE) {
            if (rest == LEVEL_OPEN_THREE) own = OWN_DOUBLE_THREE, opp = OPP_DOUBLE_THREE;
            else own = OWN_OPEN_THREE, opp = OPP_OPEN_THREE;
        } else {
            own = OWN_WEAKER, opp = OPP_WEAKER;
        }
        e.own_list_of_category[c] = own;
        e.opp_list_of_category[c] = opp;
    }
    // The triage's lists by the two lowest classes, for every pair of classes (the padding
    // of the rows is never read); the two combination categories also join a list of their own.
    for (int best = 0; best < CLASSES; ++best) {
        for (int second = 0; second < CLASSES; ++second) {
            const int category = threat_category_of(best, second);
            int own_extra = 0, opp_extra = 0;
            if (category == CATEGORY_COMBO_VIA_THREE) own_extra = OWN_COMBO_VIA_THREE, opp_extra = OPP_COMBO_VIA_THREE;
            if (category == CATEGORY_COMBO_VIA_TWO) own_extra = OWN_COMBO_VIA_TWO, opp_extra = OPP_COMBO_VIA_TWO;
            e.own_triage[best][second] = {static_cast<uint8_t>(e.own_list_of_category[category]),
                                          static_cast<uint8_t>(own_extra)};
            e.opp_triage[best][second] = {static_cast<uint8_t>(e.opp_list_of_category[category]),
                                          static_cast<uint8_t>(opp_extra)};
        }
    }
}

void build_tables(Engine& e) {
    build_board_tables(e);
    build_category_lists(e);
    set_empty_board(e);
}

void free_tables(Engine& e) {
    e.tables_loaded = 0;
    e.book_loaded = 0;
}

}  // namespace pentad
