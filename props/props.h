// The heavy-water property library: saturation curve, Helmholtz free energy, density solver,
// caloric and saturated-state properties, the per-row computations of the tables, and the
// per-thread remembered state and counters.
#pragma once

#include "props/caloric.h"
#include "props/density.h"
#include "props/helmholtz.h"
#include "props/rows.h"
#include "props/saturated_state.h"
#include "props/saturation.h"
#include "props/state.h"
