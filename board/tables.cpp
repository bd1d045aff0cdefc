// Loading the pattern tables and the book from the embedded data blocks, and the table
// build. The line tables are copies (the hot loops index them at fixed places); the book
// is read where it is embedded.
#include "board/tables.h"

#include <cstring>

#include "board/board_model.h"
#include "eval/evaluation.h"
#include "eval/params.h"

namespace pentad {

namespace {
constexpr std::size_t WHITES_SIZE = 4 * CODES;  // 26244
constexpr std::size_t SEC4_SIZE = CODES;        // 6561
}  // namespace

const Resource* data_block(Platform* platform, const char* name) {
    return platform ? platform->data_block(name) : find_resource(name);
}

const char* load_tables(Tables& t, Platform* platform) {
    const Resource* whites = data_block(platform, "whites");
    if (!whites || whites->size != WHITES_SIZE) return "whites";
    const Resource* sec4 = data_block(platform, "sec4");
    if (!sec4 || sec4->size != SEC4_SIZE) return "sec4";
    std::memcpy(t.line_class, whites->data, CODES);
    std::memcpy(t.key_points, whites->data + CODES, CODES);
    std::memcpy(t.lift_points, whites->data + 2 * CODES, CODES);
    std::memcpy(t.second_four, sec4->data, CODES);
    // The book's size is a 16-bit number: a lookup reads no further than it can name.
    const Resource* book = data_block(platform, "japanese");
    t.book = book ? book->data : nullptr;
    t.book_size = book ? static_cast<uint16_t>(book->size) : 0;
    return nullptr;
}

void build_category_lists(Tables& t) {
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
        t.own_list_of_category[c] = own;
        t.opp_list_of_category[c] = opp;
    }
    // The triage's lists by the two lowest classes, for every pair of classes (the padding
    // of the rows is never read); the two combination categories also join a list of their own.
    for (int best = 0; best < CLASSES; ++best) {
        for (int second = 0; second < CLASSES; ++second) {
            const int category = threat_category_of(best, second);
            int own_extra = 0, opp_extra = 0;
            if (category == CATEGORY_COMBO_VIA_THREE) own_extra = OWN_COMBO_VIA_THREE, opp_extra = OPP_COMBO_VIA_THREE;
            if (category == CATEGORY_COMBO_VIA_TWO) own_extra = OWN_COMBO_VIA_TWO, opp_extra = OPP_COMBO_VIA_TWO;
            t.own_triage[best][second] = {static_cast<uint8_t>(t.own_list_of_category[category]),
                                          static_cast<uint8_t>(own_extra)};
            t.opp_triage[best][second] = {static_cast<uint8_t>(t.opp_list_of_category[category]),
                                          static_cast<uint8_t>(opp_extra)};
        }
    }
}

void build_tables(Tables& t) {
    build_board_tables(t);
    build_category_lists(t);
    set_params(t.params);
    init_line_values(t);
}

std::unique_ptr<Tables> make_tables(Platform* platform) {
    auto t = std::make_unique<Tables>();  // value-initialised: every table zero
    t->missing_block = load_tables(*t, platform);
    if (!t->missing_block) build_tables(*t);
    return t;
}

}  // namespace pentad
