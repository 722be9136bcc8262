// Validity table of the three kinds' parameters, built once from the default
// rows (one source for defaults and ranges) plus the widenings for values the
// program itself writes beyond a declared range: separate sign parameters,
// picture-chosen phyllotaxy, and the DXF caps and envelope switches.
#include "app/ParamValidity.h"
#include "app/DefaultSets.h"
#include "base/Types.h"
#include <initializer_list>

namespace {

struct ValidityTables {
    ParamLimit kind[3][301];
};

void setChoices(ParamLimit& l, bool keepRange, std::initializer_list<int16_t> values)
{
    l.useRange = keepRange;
    l.nExtra = 0;
    for (int16_t v : values)
        l.extra[l.nExtra++] = v;
}

void fromTable(ParamLimit* limits, const IvalueA* table)
{
    for (int n = 0; n <= 300; ++n)
        limits[n] = ParamLimit{table[n].cmn, table[n].cmx, true, {0, 0, 0, 0}, 0};
}

ValidityTables buildTables()
{
    ValidityTables t{};
    IvalueA scratch[301];

    fillBParameters(scratch);
    fillBColors(scratch);
    fromTable(t.kind[0], scratch);
    fillCParameters(scratch);
    fillCColors(scratch);
    fromTable(t.kind[1], scratch);
    fillPParameters(scratch);
    fillPColors(scratch);
    fromTable(t.kind[2], scratch);

    ParamLimit* b = t.kind[0];
    ParamLimit* c = t.kind[1];
    ParamLimit* p = t.kind[2];

    // Phyllotaxy is chosen from pictures: broadleaf editors offer 120 and 180,
    // the conifer editor also 182 and 184 for branches and twigs.
    for (int n : {66, 67, 68, 84, 93})
        setChoices(b[n], false, {120, 180});
    for (int n : {66, 67, 68, 84})
        setChoices(c[n], false, {120, 180, 182, 184});
    setChoices(c[93], false, {120, 180});

    // The DXF dialog's caps row and the envelope switch store 3 for "on"
    // (the display-mode buttons too); 277 reaches every kind on a file load.
    for (ParamLimit* k : {b, c}) {
        setChoices(k[276], true, {3});
        setChoices(k[277], true, {3});
    }
    p[277] = ParamLimit{0, 1, true, {3, 0, 0, 0}, 1};

    // Palm sign toggles store +1 or -1 in parameters declared 0..1.
    for (int n : {36, 37, 38, 60, 137, 138, 139, 144, 221, 222, 223})
        p[n].mn = -1;

    return t;
}

const ValidityTables& tables()
{
    static const ValidityTables t = buildTables();
    return t;
}

} // namespace

const ParamLimit* getParameterLimit(int16_t kind, int16_t n)
{
    if (kind < 1 || kind > 3 || n < 0 || n > 300)
        return nullptr;
    return &tables().kind[kind - 1][n];
}

bool isParameterValueValid(int16_t kind, int16_t n, int16_t v)
{
    const ParamLimit* l = getParameterLimit(kind, n);
    if (l == nullptr)
        return false;
    if (l->useRange && v >= l->mn && v <= l->mx)
        return true;
    for (int i = 0; i < l->nExtra; ++i)
        if (l->extra[i] == v)
            return true;
    return false;
}

bool areParameterValuesValid(int16_t kind, const int16_t* values, int16_t* firstBad)
{
    for (int16_t n = 0; n <= 300; ++n) {
        if (!isParameterValueValid(kind, n, values[n])) {
            if (firstBad != nullptr)
                *firstBad = n;
            return false;
        }
    }
    return true;
}
