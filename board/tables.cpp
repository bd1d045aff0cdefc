// Loading the pattern tables from the embedded data blocks and the start-up table
// build (the turn driver loads the book beside them). The line tables are fixed arrays inside the engine, so loading is
// a copy and freeing releases nothing.
#include "board/tables.h"

#include <cstring>

#include "board/board_model.h"
#include "movegen/gen_interface.h"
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
    for (int c = 0; c < 100; ++c) {
        int t = c / 10, u = c % 10;
        int own, opp;
        if (t == 0) {
            if (u == 0) own = 1, opp = 2;
            else own = 17, opp = 17;
        } else if (t == 1) {
            own = 3, opp = 6;
        } else if (t == 2) {
            if (u == 2) own = 4, opp = 7;
            else if (u == 3) own = 5, opp = 8;
            else own = 10, opp = 12;
        } else if (t == 3) {
            if (u == 3) own = 9, opp = 11;
            else own = 13, opp = 14;
        } else {
            own = 15, opp = 16;
        }
        e.own_list_of_category[c] = own;
        e.opp_list_of_category[c] = opp;
    }
    // The triage's lists by the two lowest classes, for every pair of classes 0..99 (the
    // padding of the rows is never read); categories 24 and 25 also join a combination list.
    for (int best = 0; best < 100; ++best) {
        for (int second = 0; second < 100; ++second) {
            const int category = threat_category_of(best, second);
            const int extra = category == 24 ? 1 : category == 25 ? 2 : 0;
            e.own_triage[best][second] = {static_cast<uint8_t>(e.own_list_of_category[category]),
                                          static_cast<uint8_t>(extra ? 18 + extra : 0)};
            e.opp_triage[best][second] = {static_cast<uint8_t>(e.opp_list_of_category[category]),
                                          static_cast<uint8_t>(extra ? 20 + extra : 0)};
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
