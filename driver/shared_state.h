// What the decisions of one process share: the constant tables, built once from the data
// blocks, and the search's generator memo, whose entries go stale from one root search to
// the next by their epoch. A front end keeps one for its whole life and makes a fresh
// engine for every decision.
#pragma once

#include <memory>

#include "board/tables.h"
#include "common/engine.h"
#include "search/gen_memo.h"

namespace pentad {

struct SharedState {
    std::unique_ptr<Tables> tables;
    GenMemoPtr memo;

    explicit SharedState(Platform* platform) : tables(make_tables(platform)), memo(make_gen_memo()) {}
    // A fresh engine for one decision, on these tables and this memo.
    std::unique_ptr<Engine> engine(Platform* platform) const { return make_engine(*tables, *memo, platform); }
};

}  // namespace pentad
