// The dialog toolkit as the rest of the program calls it: the editor window
// slot with its frame and push buttons, and the drawing services of
// self-drawn windows. The controls have their own headers (ValueSlider,
// Steppers, CheckChoices, RegionSliders, CurveSliders).
#pragma once
#include "dialogs/DrawingServices.h"
#include "dialogs/EditorWindow.h"
