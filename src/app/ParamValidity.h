// Which values each parameter of each kind may hold: the declared ranges of
// the default sets, widened where the program itself stores values outside
// them. The parameter-file loader checks a file's values against this before
// anything changes.
#pragma once
#include <cstdint>

struct ParamLimit {
    int16_t mn, mx;      // accepted range (inclusive) when useRange
    bool useRange;       // false for picture choices, whose declared range is unused
    int16_t extra[4];    // further accepted values
    int16_t nExtra;      // how many of extra are used
};

// Limit of parameter n (0..300) of kind (1 broadleaf, 2 conifer, 3 palm);
// null for another kind or number.
const ParamLimit* getParameterLimit(int16_t kind, int16_t n);

// True when v is a value parameter n of the kind may hold.
bool isParameterValueValid(int16_t kind, int16_t n, int16_t v);

// Checks a whole values record (301 entries, index = parameter number). On
// failure stores the first refused parameter number in firstBad (if given).
bool areParameterValuesValid(int16_t kind, const int16_t* values, int16_t* firstBad);
