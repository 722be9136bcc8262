// Saw look-ups and the search walk's segment test. A cut applies at most once
// between two resets (Found), so of two elements with one address only the
// first met is cut. The saw count can come from a parameter file, so every
// reader bounds it to the table before indexing.
#include "machinery/SawCuts.h"

#include <algorithm>
#include <cstdint>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "machinery/SawState.h"

int16_t sawCountInRange()
{
    return SAWn < 0 ? int16_t(0) : SAWn > 50 ? int16_t(50) : SAWn;
}

namespace {

// Shared match of whereCutOff and isCutOffST; returns the number of matches
// and the smallest cut position among them.
int matchCuts(SAWbrsR* table, int32_t BGn, int32_t BR1n, int32_t BR2n, int32_t BR3n, int32_t TWn, int32_t STn,
              double* H)
{
    int matches = 0;
    const int n = sawCountInRange();
    for (int i = 1; i <= n; ++i) {
        SAWbrsR& c = table[i];
        if (c.Found == 0 && c.BGn == BGn && c.BR1n == BR1n && c.BR2n == BR2n && c.BR3n == BR3n && c.TWn == TWn &&
            c.STn == STn) {
            c.Found = 1;
            ++matches;
            if (c.H < *H)
                *H = c.H;
        }
    }
    return matches;
}

// The crossing of the saw line with the projected segment, as the fraction k
// along the segment; false when they do not cross inside both boxes.
bool sawCrossing(const point4& Pprj, const point4& Nprj, double* k)
{
    if (inInclRect(SAWincl1, Pprj) == 0 && inInclRect(SAWincl1, Nprj) == 0)
        return false;
    SEGincl = setReal2DRect(Pprj.x, Pprj.y, Nprj.x, Nprj.y);
    SEGline = clVal(Pprj.x, Pprj.y, Nprj.x, Nprj.y);
    const point4 IT = LineIntersection2D(SAWline, SEGline);
    if (IT.z < 0.0)
        return false;
    if (inInclRect(SAWincl2, IT) == 0 || inInclRect(SEGincl, IT) == 0)
        return false;
    if (Nprj.x != Pprj.x)
        *k = (IT.x - Pprj.x) / (Nprj.x - Pprj.x);
    else if (Nprj.y != Pprj.y)
        *k = (IT.y - Pprj.y) / (Nprj.y - Pprj.y);
    else
        *k = 0.0;
    return true;
}

// The cut position of a crossing, within what a cut can hold (0..100, as a
// parameter file keeps it): a walker that starts an element a little below
// its base (a branch set into its parent) hands over a negative start.
double cutPosition(double H1, double sg, double k)
{
    return std::clamp(H1 + sg * k, 0.0, 100.0);
}

}  // namespace

double whereCutOff(int32_t BGn, int32_t BR1n, int32_t BR2n, int32_t BR3n, int32_t TWn, int32_t STn)
{
    double H = 100.0;
    if (SAWn != 0)
        matchCuts(TreeType == 1 ? SAWbrsB : SAWbrsC, BGn, BR1n, BR2n, BR3n, TWn, STn, &H);
    return H;
}

int isCutOffST(int16_t BGn, int16_t BR1n, int16_t BR2n, int16_t BR3n, int16_t TWn, int16_t STn)
{
    double H = 100.0;
    if (SAWn == 0)
        return 0;
    return matchCuts(SAWbrsB, BGn, BR1n, BR2n, BR3n, TWn, STn, &H) > 0 ? 1 : 0;
}

double whereCutOffP(int16_t TRn, int16_t CSn, int16_t STn, int16_t LFn)
{
    double H = 100.0;
    const int n = sawCountInRange();
    for (int i = 1; i <= n; ++i) {
        SAWbrsRP& c = SAWbrsP[i];
        if (c.Found == 0 && c.TRn == TRn && c.CSn == CSn && c.STn == STn && c.LFn == LFn) {
            c.Found = 1;
            if (c.H < H)
                H = c.H;
        }
    }
    return H;
}

void resetSAWbrsFB()
{
    for (int i = 1, n = sawCountInRange(); i <= n; ++i)
        SAWbrsB[i].Found = 0;
}

void resetSAWbrsFC()
{
    for (int i = 1, n = sawCountInRange(); i <= n; ++i)
        SAWbrsC[i].Found = 0;
}

void resetSAWbrsFP()
{
    for (int i = 1, n = sawCountInRange(); i <= n; ++i)
        SAWbrsP[i].Found = 0;
}

Real2DRect setReal2DRect(double x1, double y1, double x2, double y2)
{
    return Real2DRect{std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2)};
}

int inInclRect(Real2DRect R, point4 P)
{
    return (R.xL <= P.x && P.x <= R.xR && R.yB <= P.y && P.y <= R.yT) ? 1 : 0;
}

bool cutRecordHolds(const SAWbrR& hit)
{
    for (int32_t n : {hit.BGn, hit.BR1n, hit.BR2n, hit.BR3n, hit.TWn, hit.STn})
        if (n < INT16_MIN || n > INT16_MAX)
            return false;
    return true;
}

void doCalculateSaw(int32_t BGn, int32_t BR1n, int32_t BR2n, int32_t BR3n, int32_t TWn, int32_t STn,
                    point4 Pprj, point4 Nprj, int* isCut, double sg, double H1)
{
    double k;
    if (!sawCrossing(Pprj, Nprj, &k))
        return;
    const double z = Pprj.z + (Nprj.z - Pprj.z) * k;
    if (!(z < SAWbranch.z))
        return;
    SAWbranch = SAWbrR{1, BGn, BR1n, BR2n, BR3n, TWn, STn, STn != 0 ? 1 : 0, cutPosition(H1, sg, k), z};
    *isCut = 1;
}

void doCalculateSawP(int16_t TRn, int16_t CSn, int16_t STn, int16_t LFn, point4 Pprj, point4 Nprj, int* isCut,
                     double sg, double H1)
{
    double k;
    if (!sawCrossing(Pprj, Nprj, &k))
        return;
    const double z = Pprj.z + (Nprj.z - Pprj.z) * k;
    if (!(z < SAWbranchP.z))
        return;
    SAWbranchP = SAWbrRP{TRn, CSn, STn, LFn, z, cutPosition(H1, sg, k)};
    *isCut = 1;
}
