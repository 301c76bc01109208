// The painting engine's region operations: fills that paint the connected region under a tap,
// and lock-area builders that mark the region under a stroke's first point in lockMaskPixels.
#pragma once

#include "game/painting/Daubwork.h"

namespace daubwork::tools {

struct FloodFillTools {
    using Operation = void (*)(int x, int y, Daubwork& paintEngine);

    // Fills: paint the region with paintColor.
    static void FloodFill(int x, int y, Daubwork& paintEngine);
    static void FloodFillWithTreshold(int x, int y, Daubwork& paintEngine);
    static void FloodFillMaskOnly(int x, int y, Daubwork& paintEngine);
    static void FloodFillMaskOnlyWithThreshold(int x, int y, Daubwork& paintEngine);
    static void FloodFillAutoMaskWithThreshold(int x, int y, Daubwork& paintEngine);

    // Lock-area builders: mark the region, paint nothing.
    static void LockAreaFill(int x, int y, Daubwork& paintEngine);
    static void LockAreaFillMaskOnly(int x, int y, Daubwork& paintEngine);
    static void LockAreaFillWithThresholdMaskOnly(int x, int y, Daubwork& paintEngine);
    static void LockMaskFillWithThreshold(int x, int y, Daubwork& paintEngine);

    // Gives the canvas its zeroed lockMaskPixels and the walks' working memory, so that the first
    // operation on a new canvas allocates nothing.
    static void PrepareMarks(Daubwork& paintEngine);

    // The fill a tap runs, from useSmartFloodFill, useThreshold and useMaskLayerOnly.
    static Operation SelectFill(const Daubwork& paintEngine);
    // The lock-area builder a stroke start runs, from useThreshold and useMaskLayerOnly.
    static Operation SelectLockAreaBuilder(const Daubwork& paintEngine);
};

}  // namespace daubwork::tools
