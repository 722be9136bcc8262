// The render-mode leaf stem: one stem and its leaf painted in painter's
// order. Until the stem walk offers a node pass, a stem only keeps the random
// sequence of its walk and paints nothing.
#include "broadleaf/Broad2R.h"

#include "broadleaf/BroadSTutil2.h"

void paintStem1x(const StemArgs& a)
{
    (void)a;
}
