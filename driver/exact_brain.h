// The exact engine as a pipe brain: every move is one whole engine run on a fresh Engine
// built from the board, so a position gets the same move as through the protocol files
// for the same seed and date. In the deepening mode (pbrain-pentad-deep) the run deepens.
#pragma once

#include "driver/brain.h"

namespace pentad {

class ExactBrain : public Brain {
public:
    explicit ExactBrain(bool deepen = false) : deepen_(deepen) {}
    const char* name() const override { return deepen_ ? "pentad-deep" : "pentad"; }
    MoveAnswer decide(const MoveRequest& request, Platform& clock) override;

private:
    bool deepen_;
};

}  // namespace pentad
