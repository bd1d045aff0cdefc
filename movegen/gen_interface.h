// The small operations the move generator is built from: picking the four best cells,
// taking and restoring candidates, classifying cells into threat lists, intersecting
// defence sets and marking cells.
#pragma once

#include "common/engine.h"

namespace pentad {

// Four best cells of values[0..399] above candidate_threshold into top4_cell/top4_score,
// value descending, lower cell first on ties; empty slots keep the threshold and cell -1.
// The scan is bounded by the cell count, so the sentinel slot values[400] is not read.
void pick_top4(Engine& e, const int16_t* values);
// Appends an empty cell to list, saves and zeroes its scores, records it in excluded_cells.
void take_candidate(Engine& e, int16_t* list, int cell);
void restore_excluded(Engine& e);

// threat_category from the two lowest classes of a ranking just made.
int threat_category(const Engine& e);
// Classify a cell in the side to move's view (S) or in the opponent's view; returns the list.
template <int S> int classify_own(Engine& e, int cell);
template <int S> int classify_opponent(Engine& e, int cell);

// kept has count -1 while it holds no set yet.
void intersect_defences(int16_t* kept, const int16_t* fresh);
void mark_list(Engine& e, const int16_t* list);
template <int S> void add_scores_to_marks(Engine& e);

}  // namespace pentad
