// Prints every default parameter row of the three kinds and every panel
// button, one line each, so a second reader can compare them with the tables.
#include <cstdio>
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "app/PanelButtons.h"
#include "app/ParamValidity.h"
#include "app/DefaultSets.h"

namespace {

// Kinds are numbered from 1 and index this array directly, so the empty first entry only fills
// place 0.
const char* kKindNames[] = {"", "broadleaf", "conifer", "palm"};

// The table must reach index 300, since n runs up to and including it.
void dumpParameters(int kind, const IvalueA* t)
{
    std::printf("# %s parameters: n default min max [accepted]\n", kKindNames[kind]);
    for (int n = 0; n <= 300; ++n) {
        std::printf("%s %3d %5d %5d %5d", kKindNames[kind], n, t[n].ccv, t[n].cmn, t[n].cmx);
        const ParamLimit* l = getParameterLimit(static_cast<int16_t>(kind), static_cast<int16_t>(n));
        // A row gets the accepted part only when its limit differs from the table's min and max.
        // With 0 and 10 in the table, a plain range of 0..10 adds nothing, while one extra value
        // 99 adds "accepted: 0..10 99".
        const bool widened = l->nExtra > 0 || !l->useRange || l->mn != t[n].cmn || l->mx != t[n].cmx;
        if (widened) {
            std::printf("  accepted:");
            if (l->useRange)
                std::printf(" %d..%d", l->mn, l->mx);
            for (int i = 0; i < l->nExtra; ++i)
                std::printf(" %d", l->extra[i]);
        }
        std::printf("\n");
    }
}

// Button ids start at 1, so count is also the last id printed and entry 0 is passed over.
void dumpButtons(int kind, int count)
{
    std::printf("# %s buttons: id | label | unit | min..max | default | one decimal | flag | title | Pi | cVy\n",
                kKindNames[kind]);
    const ORVA1Pc* pars = getParsTable(static_cast<int16_t>(kind));
    for (int id = 1; id <= count; ++id) {
        const ORVA1Pc& b = pars[id];
        std::printf("%s %2d | %s | %s | %d..%d | %d | %d | %d | %s | %d | %d\n", kKindNames[kind], id,
                    b.pName, b.unit, b.cmn, b.cmx, b.ccv, b.RealNo, b.hasSD, b.dlgTitle, b.Pi, b.cVy);
    }
}

} // namespace

int main()
{
    // All set-up runs before the first dump, because the dump functions only read the tables.
    initBTree();
    initCTree();
    initPTree();
    initBControlP();
    initCControlP();
    initPControlP();
    dumpParameters(1, BPP);
    dumpParameters(2, CPP);
    dumpParameters(3, PPP);
    dumpButtons(1, kBButtons);
    dumpButtons(2, kCButtons);
    dumpButtons(3, kPButtons);
    return 0;
}
