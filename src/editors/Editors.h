// The parameter editors as the control panel calls them.
#pragma once
#include <cstdint>

// Opens the editor of the selected panel button (its editor number).
void getDialog(int16_t n);
