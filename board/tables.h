// The constant tables: loading the pattern tables and the book from the embedded data
// blocks, and the whole build, once per process.
#pragma once

#include <memory>

#include "common/platform.h"
#include "common/resources.h"
#include "common/tables.h"

namespace pentad {

// The named data block through the platform (the embedded one without a platform).
const Resource* data_block(Platform* platform, const char* name);

// Copies "whites" (first three blocks) and "sec4" into the line tables and points the book
// at "japanese" (no such block: no book). Returns nullptr on success, else the name of the
// missing or truncated pattern block.
const char* load_tables(Tables& t, Platform* platform);
// The derived tables: build_board_tables, build_category_lists (with the triage tables),
// the parameters and the line values.
void build_tables(Tables& t);
void build_category_lists(Tables& t);
// Tables loaded and built; missing_block names the block that was missing or damaged, and
// then nothing else is built.
std::unique_ptr<Tables> make_tables(Platform* platform);

}  // namespace pentad
