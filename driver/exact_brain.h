// The exact engine as a pipe brain: every move is one whole engine decision on a fresh
// Engine built from the board, on the tables and the generator memo the process builds
// once, so a position gets the same move as through the protocol files for the same seed
// and date. In the deepening mode (pbrain-pentad-deep) the decision deepens.
#pragma once

#include "common/brain.h"
#include "driver/shared_state.h"

namespace pentad {

class ExactBrain : public Brain {
public:
    // platform: where the tables' data blocks come from.
    ExactBrain(Platform& platform, bool deepen = false) : shared_(&platform), deepen_(deepen) {}
    const char* name() const override { return deepen_ ? "pentad-deep" : "pentad"; }
    MoveAnswer decide(const MoveRequest& request, Platform& clock) override;

private:
    SharedState shared_;
    bool deepen_;
};

}  // namespace pentad
