// Table loading (stub until built).
#include "board/tables.h"
namespace pentad {
const char* load_tables(Engine&) { return nullptr; }
void build_tables(Engine&) {}
void build_category_lists(Engine&) {}
void free_tables(Engine&) {}
}  // namespace pentad
