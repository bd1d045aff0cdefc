// The move generator of the side to move: triage into the threat lists, the ladder of
// forced decisions, and the final candidate selection.
#pragma once

#include "common/engine.h"

namespace pentad {

template <int S> void gen_moves(Engine& e, GenRequest& req);
// Calls the generator of req.side.
void gen_moves_for(Engine& e, GenRequest& req);

}  // namespace pentad
