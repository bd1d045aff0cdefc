// Generator operations (stub until built).
#include "movegen/gen_interface.h"
namespace pentad {
void pick_top4(Engine&, const int16_t*) {}
void take_candidate(Engine&, int16_t*, int) {}
void restore_excluded(Engine&) {}
int threat_category(const Engine&) { return 99; }
template <int S> int classify_own(Engine&, int) { return 16; }
template <int S> int classify_opponent(Engine&, int) { return 16; }
void intersect_defences(int16_t*, const int16_t*) {}
void mark_list(Engine&, const int16_t*) {}
template <int S> void add_scores_to_marks(Engine&) {}
template int classify_own<1>(Engine&, int); template int classify_own<2>(Engine&, int);
template int classify_opponent<1>(Engine&, int); template int classify_opponent<2>(Engine&, int);
template void add_scores_to_marks<1>(Engine&); template void add_scores_to_marks<2>(Engine&);
}  // namespace pentad
