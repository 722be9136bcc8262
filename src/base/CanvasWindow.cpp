// The model window the canvas shows: the screen transform inverted at the
// current scale and anchor offset. Kept apart so that a test can fix the
// window itself.
#include "base/WalkStart.h"

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"

void getCanvasW()
{
    // Inverse of the screen transform x_win = S x + 27 + AAO.x,
    // y_win = 375 - S y - AAO.y, widened by 10 pixels at each side and 20
    // above the top edge.
    const double S = ScaleFactor;
    const double L = (ScreenL + 50.0) / S;
    const double H = (ScreenH + 50.0) / S;
    const double centre = double(AnchorOffset.x - ActiveAnchorOffset.x) / S;
    CanvasW.top = -double(ActiveAnchorOffset.y) / S;
    CanvasW.left = centre - L / 2.0;
    CanvasW.right = centre + L / 2.0;
    CanvasW.bottom = CanvasW.top + H;
}

