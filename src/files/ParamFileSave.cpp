// Capturing the current kind into a parameter-file record, field by field
// from the view, values and saw-cut globals, and the save that writes it.
#include "files/ParamFileSave.h"
#include "machinery/SawState.h"

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "files/FileBytes.h"

namespace {

// Copies the live state of the kind in TreeType into a record, has it turned into bytes and
// written, and then marks the values as committed. The kind picks the value table, the committed
// copy and the cut table, and these choices must agree. Capturing changes no program state; only
// commitCurrentValues does, and a save calls it last.
IvalueA* kindTable(int16_t kind) { return kind == 1 ? BPP : kind == 2 ? CPP : PPP; }
int16_t* kindCommitted(int16_t kind) { return kind == 1 ? BPPc : kind == 2 ? CPPc : PPPc; }

// CSn, LFn and wEL have no source in this table and stay 0.
ParamFileCut cutOf(const SAWbrsR& s)
{
    ParamFileCut c;
    c.TRn = s.TRn;
    c.BGn = s.BGn;
    c.BR1n = s.BR1n;
    c.BR2n = s.BR2n;
    c.BR3n = s.BR3n;
    c.TWn = s.TWn;
    c.STn = s.STn;
    c.isStem = uint8_t(s.isStem);
    c.H = s.H;
    c.Found = uint8_t(s.Found);
    return c;
}

ParamFileCut cutOf(const SAWbrsRP& s)
{
    ParamFileCut c;
    c.TRn = s.TRn;
    c.CSn = s.CSn;
    c.STn = s.STn;
    c.LFn = s.LFn;
    c.wEL = s.wEL;
    c.H = s.H;
    c.Found = uint8_t(s.Found);
    return c;
}

} // namespace

ParamFileRecord captureParamFile()
{
    ParamFileRecord r;
    r.Tty = TreeType;
    r.Th = paramFileMillis(TreeH);
    r.Ts = paramFileMillis(TreeS);
    r.Tbcg = TBackground;
    r.TE = Elevation;
    r.TA = Azimuth;
    r.maxX = paramFileMillis(maxXYZp.x);
    r.maxY = paramFileMillis(maxXYZp.y);
    r.maxZ = paramFileMillis(maxXYZp.z);
    r.minX = paramFileMillis(minXYZp.x);
    r.minY = paramFileMillis(minXYZp.y);
    r.minZ = paramFileMillis(minXYZp.z);
    r.AL2 = 1;
    r.AL3 = ActiveLevel3;
    r.ZoomFactor = ZoomFactor;
    for (int i = 0; i < 7; ++i)
        r.ZoomTrail[i] = ZoomTrail[i];
    r.ScaleFactor = ScaleFactor;
    r.offsetX = ActiveAnchorOffset.x;
    r.offsetY = ActiveAnchorOffset.y;
    // The table's current values (ccv) are saved, not the committed copy, so edits not yet
    // committed reach the file.
    const IvalueA* PP = kindTable(TreeType);
    for (int n = 0; n < kParamFileValues; ++n)
        r.values[n] = PP[n].ccv;
    r.SAWn = SAWn;
    // Palm cuts have their own entry type, so overload resolution picks the matching cutOf. All 51
    // entries are taken, not just the SAWn in use.
    for (int i = 0; i < kParamFileCutEntries; ++i)
        r.cuts[i] = TreeType == 3 ? cutOf(SAWbrsP[i]) : cutOf(TreeType == 1 ? SAWbrsB[i] : SAWbrsC[i]);
    return r;
}

void commitCurrentValues(int16_t kind)
{
    // Without this guard an unknown kind would fall through to the palm tables in kindTable and
    // kindCommitted and overwrite the palm's committed values.
    if (kind < 1 || kind > 3)
        return;
    const IvalueA* PP = kindTable(kind);
    int16_t* PPc = kindCommitted(kind);
    for (int n = 0; n < kParamFileValues; ++n)
        PPc[n] = PP[n].ccv;
}

uint32_t saveParameterFile(const char* path)
{
    const auto bytes = writeParamFile(captureParamFile());
    const DWORD err = saveFileBytes(path, bytes.data(), bytes.size());
    // Returning before the commit keeps the committed values as they were when the write fails.
    if (err != ERROR_SUCCESS)
        return err;
    commitCurrentValues(TreeType);
    return 0;
}
