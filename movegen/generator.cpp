// Move generator (stub until built).
#include "movegen/generator.h"
namespace pentad {
template <int S> void gen_moves(Engine&, GenRequest& req) { req.moves[0] = 0; }
template void gen_moves<1>(Engine&, GenRequest&);
template void gen_moves<2>(Engine&, GenRequest&);
void gen_moves_for(Engine& e, GenRequest& req) {
    if (req.side == SIDE_X) gen_moves_x(e, req); else gen_moves_o(e, req);
}
}  // namespace pentad
