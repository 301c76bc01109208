// Plain breadth-first versions of the nine region operations, written step by step as the
// painting engine's rules describe them; the tests and benchmarks hold the shipped ones to it.
#pragma once

#include "game/painting/Daubwork.h"

namespace daubwork::reference {

void FloodFill(int x, int y, Daubwork& paintEngine);
void FloodFillWithTreshold(int x, int y, Daubwork& paintEngine);
void FloodFillMaskOnly(int x, int y, Daubwork& paintEngine);
void FloodFillMaskOnlyWithThreshold(int x, int y, Daubwork& paintEngine);
void FloodFillAutoMaskWithThreshold(int x, int y, Daubwork& paintEngine);
void LockAreaFill(int x, int y, Daubwork& paintEngine);
void LockAreaFillMaskOnly(int x, int y, Daubwork& paintEngine);
void LockAreaFillWithThresholdMaskOnly(int x, int y, Daubwork& paintEngine);
void LockMaskFillWithThreshold(int x, int y, Daubwork& paintEngine);

}  // namespace daubwork::reference
