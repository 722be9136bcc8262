// Placeholders of the palm walks the texture modes still
// need: until they are built each walks nothing (the texture walks walk the
// plain trunk), so those modes show the trunk and the crownshaft.
#pragma once
#include <cstdint>
#include "base/Types.h"

// The ringed trunk and the trunk covered with leaf bases in the polygon modes.
void modelTRPTexture1(point4 Ppr, point4* P, double Sp, double* Ag2, double* AgP, double* Tg2, double* TgP,
                      double* Hc, double HCut, int* isCut);
void modelTRPTexture2(point4 Ppr, point4* P, double Sp, double* Ag2, double* AgP, double* Tg2, double* TgP,
                      double* Hc, double HCut, int* isCut);
