// The scripted abort poll (ScriptedStopPoll.cpp): counts calls and sets
// JumpToEventLoop at call number gStopAt (never when 0).
#pragma once

extern int gStopCalls;
extern int gStopAt;
