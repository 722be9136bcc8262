// The scripted abort poll (ScriptedStopPoll.cpp): counts calls and sets
// JumpToEventLoop at call number gStopAt (never when 0).
#pragma once

extern int gStopCalls;
extern int gStopAt;
// When set, a poll during a DXF pass also stops the walk once the file has
// failed (DXFError), as the program's poll does.
extern bool gStopOnFileError;
