// The opening rules, in the order a decision meets them: the date rule (the first day of
// January to April is a variation day), the book's answer with its bonus and the
// neighbour bonuses of the second move before the search, the book move's and the
// bonuses' part in the root's values during it, and the random second move of a
// variation day after it.
#pragma once

#include <cstdint>

#include "common/engine.h"

namespace pentad {

// The date rule, and no bonus anywhere.
void prepare_opening(Engine& e);
// The book's answer into the game record at the move to make; a legal one is a book hit
// with its bonus. At move 2 the neighbours of the first stone get their bonuses.
void apply_opening_book(Engine& e);
// The root's value of m, its i-th move (the book move, on a hit, is the first), searched
// at value and now the best: on an ordinary day past move 2 the book move is played
// outright (BOOK_SCORE), on a variation day it gets its bonus; at move 2 every
// undecided value gets the bonus of its cell. Sets best_score, and alpha with it.
void apply_opening_rules(Engine& e, int i, int m, int32_t value, int32_t& alpha);
// The second move of a variation day: a random neighbour of the first stone toward the
// centre instead of the searched move.
int vary_second_move(Engine& e, int move);

}  // namespace pentad
