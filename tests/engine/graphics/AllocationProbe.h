// Records the largest single allocation made through operator new in this test binary, so a
// test can tell a refused image header from one that was believed and allocated for.
#pragma once

#include <cstddef>

namespace AllocationProbe {
void Reset();
size_t Largest();
} // namespace AllocationProbe
