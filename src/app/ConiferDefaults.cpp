// Conifer default parameter set: the broadleaf rows with the conifer's own
// start values, its needle colour ramp, and the committed copy CPPc. Ranges,
// editors and working values are the broadleaf ones; only values differ.
#include "app/DefaultSets.h"
#include "base/AppGlobals1.h"
#include <iterator>

namespace {

struct ValueRow {
    int16_t n, v;  // parameter number, conifer start value
};

// Start values where the conifer differs from the broadleaf set (ranges kept).
constexpr ValueRow kCValues[] = {
    {2, 22}, {3, 15}, {4, 20},
    {11, 7}, {12, 4}, {13, 4}, {14, 4}, {15, 4}, {16, 1},
    {22, 10}, {26, 79}, {27, 0}, {31, 13},
    {37, 5}, {38, 1}, {39, 25}, {44, 3}, {45, 20},
    {51, 30}, {56, 20}, {57, 10}, {58, 10}, {59, 20}, {60, 15},
    {66, 182}, {67, 182}, {68, 182}, {84, 182},
    {76, 0}, {82, 10}, {104, 40}, {112, 8},
    {114, 25}, {115, 100}, {116, 100},
    {173, 1}, {239, 0}, {240, 0}, {241, -100},
    {244, 56}, {245, 45}, {246, 45},
};

constexpr ValueRow kCColorValues[] = {
    {144, 60}, {162, 254}, {172, 3},
};

void applyValues(IvalueA* table, const ValueRow* rows, int count)
{
    for (int i = 0; i < count; ++i)
        table[rows[i].n].ccv = rows[i].v;
}

} // namespace

void fillCParameters(IvalueA* table)
{
    fillBParameters(table);
    applyValues(table, kCValues, static_cast<int>(std::size(kCValues)));
    initParameter2(&table[278], 0, 0, 0);  // no conifer code reads the foliage reduction
}

void fillCColors(IvalueA* table)
{
    fillBColors(table);
    applyValues(table, kCColorValues, static_cast<int>(std::size(kCColorValues)));
}

void initCParameters1()
{
    fillCParameters(CPP);
}

void initCColors1()
{
    fillCColors(CPP);
    bindFoliageColorRecords();
}

void initCTree()
{
    initCParameters1();
    initCColors1();
    for (int i = 0; i <= 300; ++i)
        CPPc[i] = CPP[i].ccv;
}
