// The counting pass around a kind's DXF entry: what comes before the walk
// (counting state, zeroed counters, the foliage reduction held off so that
// every leaf is counted) and what its outcome leaves (a complete count, or
// nothing after a stop). The application runs the kind's entry between the
// two (Diagnostics1, app/DxfCommands.h).
#pragma once

// Counting state on, segment counters zeroed, parameter 278 kept and set to
// 0, the counting cursor shown.
void beginCountingPass();
// Parameter 278 back; a walk that ran to its end and closed its pass makes
// the count complete (CountOK 1, ALL1Branches); a stopped one, or a kind
// whose DXF entry did not run, leaves zeroed counters and CountOK 0.
// Returns true for a complete count.
bool endCountingPass();
