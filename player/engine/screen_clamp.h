#pragma once
// Positions the macro asks for, kept where the screen can show them. X carries coordinates
// in 16 bits: a position past that would wrap to the other side, not stop at the edge.

namespace tessaro {

// A pointer coordinate on a screen `size` pixels across: 0 to size - 1 (NaN: 0).
double PointerOnScreen(double position, int size);

// Where a window `frame` pixels across may start on a screen `size` pixels across: past the
// far edge it ends at that edge (a window larger than the screen starts at 0); a negative
// position, which the command allows, keeps at least one pixel of it on the screen.
int FrameOnScreen(int position, int frame, int size);

}  // namespace tessaro
