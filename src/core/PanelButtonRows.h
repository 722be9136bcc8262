// One row of a panel's start-up button table (shared by the three kinds'
// interface modules).
#pragma once
#include <cstdint>

struct ButtonRow {
    int16_t id;            // button id
    const char* pName;     // label
    const char* unit;      // unit text ("" none)
    int16_t cmn, cmx, ccv; // slider range and start value; 0, -1, 0 for editor-only
    int16_t RealNo;        // 1: shown with one decimal
    int16_t hasSD;         // 0 slider, 1 editor, 2 both
    const char* dlgTitle;  // editor title ("" none)
    int16_t Pi;            // parameter number, -1 editor-only
};

// The broadleaf rows (ids 1..33); conifer buttons 1..26 are the same rows.
const ButtonRow* broadleafButtonRows(int* count);

// Fills the kind's table from rows through initControlP1.
void applyButtonRows(const ButtonRow* rows, int count, int16_t wType);
