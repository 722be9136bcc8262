// Where one segment of an element goes: the mode ladder every segment walker
// shares, written once. The saw search tests it while CalculateSAW is set;
// otherwise by ModelMode the envelope samples it (4) or the DXF passes take
// it (5); otherwise, when the element's model shows it, the render pass
// either draws it on the screen (Rpass) or stores its end node (Psave).
// The walkers call segmentOut with their own named sinks, capOut for the end
// cap of an element.
#pragma once
#include <utility>

#include "base/AppGlobals2.h"

enum class SegmentSink { None, SawSearch, Envelope, Dxf, Screen, NodeStore };

// What a walker's segments take part in.
struct SegmentRoute {
    bool sawSearch;   // the saw search tests them
    bool envelope;    // in envelope mode they go to the envelope (and a cap nowhere)
    bool model;       // the element's model shows it (its model number > 0)
    int Rpass;        // render pass: drawn on the screen
    int Psave;        // otherwise: the end node kept in the node store
};

inline SegmentSink renderSink(const SegmentRoute& r)
{
    if (!r.model)
        return SegmentSink::None;
    if (r.Rpass != 0)
        return SegmentSink::Screen;
    return r.Psave != 0 ? SegmentSink::NodeStore : SegmentSink::None;
}

inline SegmentSink segmentSink(const SegmentRoute& r)
{
    if (r.sawSearch && CalculateSAW == 1)
        return r.model ? SegmentSink::SawSearch : SegmentSink::None;
    if (r.envelope && ModelMode == 4)
        return SegmentSink::Envelope;
    if (ModelMode == 5)
        return SegmentSink::Dxf;
    return renderSink(r);
}

// An end cap: never tested by the saw; not drawn as pen lines (line mode, a
// thin element) nor where the envelope takes the element.
inline SegmentSink capSink(const SegmentRoute& r, int Line)
{
    if (CalculateSAW == 1 || (r.envelope && ModelMode == 4))
        return SegmentSink::None;
    if (ModelMode == 5)
        return SegmentSink::Dxf;
    if (ModelMode == 1 || Line == 1)
        return SegmentSink::None;
    return renderSink(r);
}

// A sink a walker does not have (never chosen for its route).
inline constexpr auto noSink = [] {};

template <class Saw, class Envelope, class Dxf, class Screen, class Store>
void sendTo(SegmentSink s, Saw&& saw, Envelope&& envelope, Dxf&& dxf, Screen&& screen, Store&& store)
{
    switch (s) {
    case SegmentSink::SawSearch: saw(); break;
    case SegmentSink::Envelope: envelope(); break;
    case SegmentSink::Dxf: dxf(); break;
    case SegmentSink::Screen: screen(); break;
    case SegmentSink::NodeStore: store(); break;
    case SegmentSink::None: break;
    }
}

template <class Saw, class Envelope, class Dxf, class Screen, class Store>
void segmentOut(const SegmentRoute& r, Saw&& saw, Envelope&& envelope, Dxf&& dxf, Screen&& screen, Store&& store)
{
    sendTo(segmentSink(r), std::forward<Saw>(saw), std::forward<Envelope>(envelope), std::forward<Dxf>(dxf),
           std::forward<Screen>(screen), std::forward<Store>(store));
}

template <class Dxf, class Screen, class Store>
void capOut(const SegmentRoute& r, int Line, Dxf&& dxf, Screen&& screen, Store&& store)
{
    sendTo(capSink(r, Line), noSink, noSink, std::forward<Dxf>(dxf), std::forward<Screen>(screen),
           std::forward<Store>(store));
}
