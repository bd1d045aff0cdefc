// The search entry and the root search.
#pragma once

#include "common/engine.h"

namespace pentad {

void think(Engine& e);
void search_root(Engine& e, int side);

}  // namespace pentad
