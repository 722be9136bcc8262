// The list of every tape and the switches the DXF passes throw.
#include "base/PassTape.h"

namespace {

PassTapeBase* gFirstTape = nullptr;

template <class F>
void eachTape(F f)
{
    for (PassTapeBase* t = gFirstTape; t != nullptr; t = t->next())
        f(*t);
}

}  // namespace

// A new tape goes to the head of the list, so the switches visit the newest tape first.
PassTapeBase::PassTapeBase() : next_(gFirstTape)
{
    gFirstTape = this;
}

PassTapeBase::~PassTapeBase()
{
    // Walks the links themselves, so removing the head needs no special case.
    for (PassTapeBase** at = &gFirstTape; *at != nullptr; at = &(*at)->next_)
        if (*at == this) {
            *at = next_;
            return;
        }
}

void startTapeRecording()
{
    eachTape([](PassTapeBase& t) { t.start(); });
    gTapeMode = TapeMode::Record;
}

void stopTapeRecording()
{
    // Only the mode changes; the entries must survive until startTapeReplay rewinds to them.
    gTapeMode = TapeMode::Off;
}

void startTapeReplay()
{
    eachTape([](PassTapeBase& t) { t.rewind(); });
    gTapeMode = TapeMode::Replay;
}

void endPassTapes()
{
    gTapeMode = TapeMode::Off;
    eachTape([](PassTapeBase& t) { t.empty(); });
}

void resetPassTapes()
{
    gTapeMode = TapeMode::Off;
    // Afterwards start() must allocate again before a tape can record.
    eachTape([](PassTapeBase& t) { t.release(); });
}
