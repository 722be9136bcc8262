// The counting pass around a kind's DXF entry: what comes before the walk
// (counting state, zeroed counters) and what its outcome leaves (a complete count, or
// nothing after a stop). The application runs the kind's entry between the
// two (Diagnostics1, app/DxfCommands.h).
#pragma once

// Counting state on, segment counters zeroed, the counting cursor shown. The
// foliage reduction stays on: its gate changes which stems the walk places
// (and the draws of those after a left-out one), so only the walk can count
// what the writing pass keeps.
void beginCountingPass();
// A walk that ran to its end and closed its pass makes
// the count complete (CountOK 1, ALL1Branches); a stopped one, or a kind
// whose DXF entry did not run, leaves zeroed counters and CountOK 0.
// Returns true for a complete count.
bool endCountingPass();
