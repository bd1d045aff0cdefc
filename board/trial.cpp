// Trial stones and line ranking are defined inline in trial.h; this unit only checks
// that the header stands on its own.
#include "board/trial.h"
