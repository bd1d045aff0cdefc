// Loading the pattern tables from the embedded data blocks, and the whole start-up
// table build.
#pragma once

#include "common/engine.h"
#include "resources/resources.h"

namespace pentad {

// The named data block through the engine's platform (the embedded one without a platform).
const Resource* data_block(Engine& e, const char* name);

// Copies "whites" (first three blocks) and "sec4" into the line tables. Returns nullptr
// on success, else the name of the missing or truncated block.
const char* load_tables(Engine& e);
// build_board_tables, build_category_lists (with the triage tables), then the empty board.
void build_tables(Engine& e);
void build_category_lists(Engine& e);
// Marks the tables and the book released (they live inside the engine).
void free_tables(Engine& e);

}  // namespace pentad
