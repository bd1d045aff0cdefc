// Root search (stub until built).
#include "search/root.h"
namespace pentad {
void think(Engine& e) { e.best_line[0] = 1; e.best_line[1] = -1; }
void search_root(Engine&, int) {}
}  // namespace pentad
