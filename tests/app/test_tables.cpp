// Default parameter sets, panel button tables, colour editor bindings and the
// parameter validity table.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "app/ProgramState.h"
#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "app/PanelButtons.h"
#include "app/ParamValidity.h"
#include "app/DefaultSets.h"
#include "editors/EditorState.h"
#include "app/PanelState.h"

namespace {

// Rebuilds the start-up state before each test: a reset, then the parameter tables of the three
// kinds, then their panel buttons. The tests compare these with literal rows or with one another,
// as buttons with their parameter rows. Kind 1 is the broadleaf, 2 the conifer and 3 the palm
// throughout. Plain TEST cases do without this set-up and pass explicit arguments.
class Defaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        TreeType = 3;  // initBTree must set it back to broadleaf
        initBTree();
        initCTree();
        initPTree();
        initBControlP();
        initCControlP();
        initPControlP();
    }
};

// Anything but 1 or 2 falls through to the palm table, so a wrong kind in a test row is not caught
// here.
IvalueA* table(int kind)
{
    return kind == 1 ? BPP : kind == 2 ? CPP : PPP;
}

const int16_t* committed(int kind)
{
    return kind == 1 ? BPPc : kind == 2 ? CPPc : PPPc;
}

// The count is also the highest button number, since buttons are numbered from 1 and entry 0 stays
// blank.
int buttonCount(int kind)
{
    return kind == 1 ? kBButtons : kind == 2 ? kCButtons : kPButtons;
}

} // namespace

TEST_F(Defaults, CommittedCopiesEqualEveryCurrentValue)
{
    // Both ends are included: 301 entries, 0 to 300, have to agree, the unused ones too.
    for (int kind = 1; kind <= 3; ++kind)
        for (int i = 0; i <= 300; ++i)
            EXPECT_EQ(committed(kind)[i], table(kind)[i].ccv) << "kind " << kind << " n " << i;
    // All three tree initialisers have run by now, so this also shows that the conifer and palm
    // set-up leave the broadleaf selected.
    EXPECT_EQ(TreeType, 1);
}

TEST_F(Defaults, UnusedEntriesAreEmpty)
{
    struct Case { int kind, first, last; };
    // Inclusive spans of numbers without a parameter: entry 0, the tail of each table, and three
    // single gaps inside the palm's. A parameter added in one of them must be taken out of its
    // span here.
    const Case cases[] = {
        {1, 0, 0}, {1, 279, 300}, {2, 0, 0}, {2, 278, 300}, {3, 0, 0}, {3, 262, 300},
        {3, 39, 39}, {3, 146, 146}, {3, 162, 162},
    };
    for (const Case& c : cases)
        for (int n = c.first; n <= c.last; ++n) {
            const IvalueA& p = table(c.kind)[n];
            EXPECT_TRUE(p.ccv == 0 && p.cmn == 0 && p.cmx == 0) << "kind " << c.kind << " n " << n;
        }
}

// Rows read off the default tables, chosen where a slip is likely: the
// conifer's differences, colour rows, signed ranges, picture choices, the
// rows without a reader, and palm rows near the colour blocks.
TEST_F(Defaults, SelectedRowsMatchTheTables)
{
    // The fields are kind, number, default, minimum and maximum. Limits of 0 and 0 do not mean an
    // empty entry: broadleaf 66 holds 120 with both limits 0, so its default lies outside its own
    // range and plain limits cannot judge it.
    struct Row { int kind, n, v, mn, mx; };
    const Row rows[] = {
        {1, 1, 1, 1, 1000}, {1, 2, 10, 1, 300}, {1, 6, 50, 40, 500}, {1, 16, 13, 1, 300},
        {1, 30, 0, -400, 400}, {1, 52, 2, 2, 10}, {1, 61, 10, 5, 100}, {1, 65, 85, 0, 360},
        {1, 66, 120, 0, 0}, {1, 84, 120, 0, 0}, {1, 93, 120, 0, 0}, {1, 104, 100, 5, 300},
        {1, 117, 100, 0, 100}, {1, 125, 94, 15, 94}, {1, 131, 35, 0, 100}, {1, 134, 94, 15, 94},
        {1, 144, 40, 0, 100}, {1, 147, 214, 175, 254}, {1, 159, 174, 95, 174},
        {1, 160, 134, 95, 174}, {1, 161, 75, 0, 100}, {1, 162, 214, 175, 254},
        {1, 163, 0, 0, 100}, {1, 164, 0, 0, 0}, {1, 166, 1, 0, 1}, {1, 168, 0, 0, 0},
        {1, 169, 0, 0, 0}, {1, 172, 0, 0, 3}, {1, 176, 0, 0, 0}, {1, 179, 0, 0, 0},
        {1, 219, 5, 5, 10}, {1, 229, 10, 5, 100}, {1, 241, 0, -100, 100}, {1, 250, 1, -1, 1},
        {1, 252, 65, 0, 100}, {1, 274, 174, 95, 174}, {1, 277, 0, 0, 1}, {1, 278, 0, 0, 100},
        {2, 2, 22, 1, 300}, {2, 11, 7, 1, 300}, {2, 16, 1, 1, 300}, {2, 27, 0, 0, 100},
        {2, 66, 182, 0, 0}, {2, 84, 182, 0, 0}, {2, 93, 120, 0, 0}, {2, 104, 40, 5, 300},
        {2, 113, 0, 0, 100}, {2, 114, 25, 0, 100}, {2, 116, 100, 0, 100}, {2, 118, 100, 0, 100},
        {2, 144, 60, 0, 100}, {2, 162, 254, 175, 254}, {2, 172, 3, 0, 3}, {2, 173, 1, 0, 8},
        {2, 241, -100, -100, 100}, {2, 244, 56, 5, 90}, {2, 246, 45, 5, 90},
        {3, 10, 10, 0, 200}, {3, 20, 100, 0, 100}, {3, 26, 20, 5, 100}, {3, 36, 1, 0, 1},
        {3, 40, 94, 15, 94}, {3, 52, 94, 15, 94}, {3, 57, 10, 2, 30}, {3, 88, 5, 1, 100},
        {3, 89, 2, 0, 2}, {3, 109, 50, 1, 200}, {3, 120, 30, 0, 135}, {3, 145, 25, 0, 100},
        {3, 147, 254, 175, 254}, {3, 163, 174, 95, 174}, {3, 175, 174, 95, 174},
        {3, 179, 1, 0, 1}, {3, 196, 2, 0, 2}, {3, 199, 75, 0, 100}, {3, 200, 90, 10, 170},
        {3, 225, 8, 8, 60}, {3, 226, 20, 1, 100}, {3, 237, 0, -100, 100},
        {3, 238, 100, 0, 100}, {3, 254, 0, 0, 100}, {3, 261, 174, 95, 174},
    };
    for (const Row& r : rows) {
        const IvalueA& p = table(r.kind)[r.n];
        EXPECT_EQ(p.ccv, r.v) << "kind " << r.kind << " n " << r.n;
        EXPECT_EQ(p.cmn, r.mn) << "kind " << r.kind << " n " << r.n;
        EXPECT_EQ(p.cmx, r.mx) << "kind " << r.kind << " n " << r.n;
    }
}

TEST_F(Defaults, StartUpModelsShowTheMainLevelsOnly)
{
    for (int kind = 1; kind <= 2; ++kind) {
        for (int n : {21, 36, 73, 74, 75})
            EXPECT_EQ(table(kind)[n].ccv, 3) << kind << " " << n;
        for (int n : {87, 94, 100, 121})
            EXPECT_EQ(table(kind)[n].ccv, 0) << kind << " " << n;
    }
    for (int n : {14, 76, 111})
        EXPECT_EQ(PPP[n].ccv, 3) << n;
    EXPECT_EQ(PPP[196].ccv, 2);
    EXPECT_EQ(PPP[183].ccv, 0);
    EXPECT_EQ(PPP[229].ccv, 100);
}

TEST_F(Defaults, StartUpValuesBesideTheTables)
{
    // These are separate variables without a row in the parameter tables, so the row comparisons
    // would not notice a change in them.
    EXPECT_EQ(PPPLFpl, 15);
    EXPECT_EQ(ENVtr, 30);
    EXPECT_EQ(ENVlr, 10);
    EXPECT_EQ(MaxStemN, 400);
    EXPECT_EQ(MaxLeafN, 800);
    EXPECT_DOUBLE_EQ(PTRmnsg, 0.05);
    EXPECT_DOUBLE_EQ(PSTmnbsg, 0.01);
    EXPECT_DOUBLE_EQ(SPECWwP[1], 530);
    EXPECT_DOUBLE_EQ(SPECWwP[3], 300);
}

TEST_F(Defaults, ColourEditorRecordsAreBound)
{
    // A colour record takes four consecutive parameter numbers, so only the first is listed: 135
    // for BLFcrS[0] means Pic1 135, Pic2 136, Pics 137 and Pice 138, and BLFcgS[0] starts at 139.
    struct Bind { const ColorCR* box; int first; };
    const Bind binds[] = {
        {&BLFcrS[0], 135}, {&BLFcgS[0], 139}, {&BLFcbS[0], 259}, {&BLFckS[0], 143}, {&BLFcwS[0], 263},
        {&BLFcrS[1], 148}, {&BLFcgS[1], 152}, {&BLFcbS[1], 267}, {&BLFckS[1], 156}, {&BLFcwS[1], 271},
        {&PTRcrS, 41}, {&PTRcgS, 45}, {&PTRcbS, 238}, {&PTRckS, 49}, {&PTRcwS, 242},
        {&PSTcrS[0], 148}, {&PSTcgS[0], 152}, {&PSTcbS[0], 246}, {&PSTckS[0], 156}, {&PSTcwS[0], 250},
        {&PSTcrS[1], 164}, {&PSTcgS[1], 168}, {&PSTcbS[1], 254}, {&PSTckS[1], 172}, {&PSTcwS[1], 258},
    };
    for (const Bind& b : binds) {
        EXPECT_EQ(b.box->Pic1, b.first);
        EXPECT_EQ(b.box->Pic2, b.first + 1);
        EXPECT_EQ(b.box->Pics, b.first + 2);
        EXPECT_EQ(b.box->Pice, b.first + 3);
    }
    EXPECT_EQ(BLFccaS[0].Pi, 170);
    EXPECT_EQ(BLFccaS[1].Pi, 171);
    // The two spans, 175 to 254 and 95 to 174, equal the limits of broadleaf rows 147 and 160, so
    // both places have to change together.
    EXPECT_EQ(BLFpis[0], 175);
    EXPECT_EQ(BLFpis[1], 95);
    EXPECT_EQ(BLFpie[0], 254);
    EXPECT_EQ(BLFpie[1], 174);
    EXPECT_EQ(BLFcpttaS.a, 1);
    EXPECT_EQ(BLFcpttaS.na, 0);
    EXPECT_EQ(PSTcpttaS.a, 0);
    EXPECT_EQ(PSTcpttaS.na, 1);
    EXPECT_EQ(PTRcpS.Pi, 40);
    EXPECT_EQ(PTRctcS.Pi, 55);
    for (const ORVA1Pcc1& p : PCScpS)
        EXPECT_EQ(p.Pi, 90);
    EXPECT_EQ(PCSpis, 15);
    EXPECT_EQ(PCSpie, 94);
    EXPECT_EQ(PSTcpS[1].Pi, 163);
    EXPECT_EQ(PSTclcaS[1].Pi, 176);
    EXPECT_EQ(PSTclcS[0].Pi, 161);
    EXPECT_EQ(PSTcsS.Pi, 178);
    EXPECT_EQ(PSTsyncS.Pi, 179);
    EXPECT_EQ(PLFcpS[1].Pi, 233);
    EXPECT_EQ(PLFclcaS[0].Pi, 231);
    EXPECT_EQ(PLFclcS[1].Pi, 235);
    EXPECT_EQ(PLFcsS.Pi, 236);
}

TEST_F(Defaults, EveryButtonMatchesItsParameterRow)
{
    for (int kind = 1; kind <= 3; ++kind) {
        const ORVA1Pc* pars = getParsTable(static_cast<int16_t>(kind));
        for (int id = 1; id <= buttonCount(kind); ++id) {
            const ORVA1Pc& b = pars[id];
            SCOPED_TRACE("kind " + std::to_string(kind) + " button " + std::to_string(id));
            EXPECT_NE(b.pName[0], '\0');
            // Checked before the split below, so it also covers buttons without a parameter: range
            // 0 to -1 at value 0 gives 327.
            EXPECT_EQ(b.cVy, getSliderPos(b.cmn, b.cmx, b.ccv));
            // Such a button has no parameter row to compare with, so its fields are held to fixed
            // values and the row checks are skipped.
            if (b.Pi == -1) {
                EXPECT_EQ(b.hasSD, 1);
                EXPECT_EQ(b.cmn, 0);
                EXPECT_EQ(b.cmx, -1);
                EXPECT_EQ(b.ccv, 0);
                EXPECT_STREQ(b.unit, "");
                continue;
            }
            // Ends the test instead of going on, because Pi is the table index on the next line.
            ASSERT_GE(b.Pi, 1);
            const IvalueA& p = table(kind)[b.Pi];
            EXPECT_EQ(b.cmn, p.cmn);
            EXPECT_EQ(b.cmx, p.cmx);
            EXPECT_EQ(b.ccv, p.ccv);
            EXPECT_LT(b.cmn, b.cmx);
        }
        for (int id = buttonCount(kind) + 1; id < 40; ++id)
            EXPECT_EQ(pars[id].pName[0], '\0');
        EXPECT_EQ(pars[0].pName[0], '\0');
    }
}

TEST_F(Defaults, ButtonTextsAndFlagsAsGiven)
{
    struct Text { int kind, id; const char* name; const char* unit; const char* title; int flag, realNo, pi; };
    // Texts are compared byte for byte, so their spelling is held too. The degree sign is written
    // as its two UTF-8 bytes, whatever encoding the source is read in. Flag 0 does not imply an
    // empty title, as palm button 24 shows.
    const Text texts[] = {
        {1, 1, "Random Seed", "", "", 0, 0, 1},
        {1, 2, "Trunk Height", "m", "Trunk Height...", 2, 1, 2},
        {1, 7, "Bough Angle", "\xC2\xB0", "Bough Angle...", 2, 0, 26},
        {1, 26, "Color", "", "Trunk, Bough, and Branch Color...", 1, 0, -1},
        {1, 33, "Color", "", "Foliage Color...", 1, 0, -1},
        {2, 26, "Color", "", "Trunk, Bough, and Branch Color...", 1, 0, -1},
        {2, 27, "Needle Length", "mm", "Needle Length...", 2, 0, 104},
        {2, 31, "Color", "", "Needle Color...", 1, 0, -1},
        {3, 1, "Random Seed", "", "Random Seed...", 2, 0, 1},
        {3, 9, "CShaft Height", "m", "", 0, 1, 72},
        {3, 23, "Leaft Length", "m", "Leaflet Length...", 2, 1, 186},
        {3, 24, "Leaft Angle", "\xC2\xB0", "Leaflet Angle...", 0, 0, 200},
        {3, 26, "Leaft Curving", "", "Lefalet Curving...", 1, 0, -1},
        {3, 27, "Leaft Density", "ea", "Leaflet Density...", 2, 0, 225},
        {3, 28, "Petiole Length", "%", "", 0, 0, 229},
    };
    for (const Text& t : texts) {
        const ORVA1Pc& b = getParsTable(static_cast<int16_t>(t.kind))[t.id];
        SCOPED_TRACE("kind " + std::to_string(t.kind) + " button " + std::to_string(t.id));
        EXPECT_STREQ(b.pName, t.name);
        EXPECT_STREQ(b.unit, t.unit);
        EXPECT_STREQ(b.dlgTitle, t.title);
        EXPECT_EQ(b.hasSD, t.flag);
        EXPECT_EQ(b.RealNo, t.realNo);
        EXPECT_EQ(b.Pi, t.pi);
    }
}

TEST(SliderPosition, WorkedValues)
{
    // The positions follow 24 + 303 * (cmx - ccv) / (cmx - cmn), with the offset rounded, so a
    // larger value gives a smaller cVy. For 1 to 300 at 10 the offset 293.88 becomes 294, and 24 +
    // 294 = 318. Equal limits would divide by zero, so that case has the fixed answer 327.
    struct Case { int16_t cmn, cmx, ccv, cVy; };
    const Case cases[] = {
        {-400, 400, 0, 176},  // p = 0.5: 151.5 rounds away from zero
        {1, 300, 300, 24},    // maximum: whole bar red
        {1, 300, 1, 327},     // minimum: nothing red
        {1, 300, 10, 318},    // 303 * 290 / 299 = 293.88
        {0, -1, 0, 327},      // editor-only button
        {5, 5, 5, 327},       // degenerate range shows an empty bar
    };
    for (const Case& c : cases)
        EXPECT_EQ(getSliderPos(c.cmn, c.cmx, c.ccv), c.cVy) << c.cmn << ".." << c.cmx << " at " << c.ccv;
}

TEST(InitControlP1, FillsOneRecordAndIgnoresBadKindsAndIds)
{
    resetProgramState();
    initControlP1(27, 1, 100, 20, "mm", 0, 2, "Leaflet Density...", "Leaft Density", 226, 3);
    EXPECT_EQ(PPars[27].Pi, 226);
    EXPECT_STREQ(PPars[27].unit, "mm");
    EXPECT_EQ(PPars[27].cVy, getSliderPos(1, 100, 20));

    // An over-long label is cut to its field and stays terminated.
    initControlP1(5, 0, 10, 3, "units!", 0, 0, "", "A label far longer than twenty", 9, 1);
    // The limits leave room for the terminator: 19 characters of the label remain, and "units!" is
    // kept as "unit".
    EXPECT_EQ(std::strlen(BPars[5].pName), 19u);
    EXPECT_EQ(std::strlen(BPars[5].unit), 4u);

    // Each call below breaks one thing: kind 4, then ids 40 and -1, which lie just outside 0 to
    // 39. Comparing the record as bytes spares listing its fields.
    const ORVA1Pc before = CPars[3];
    initControlP1(3, 0, 10, 3, "m", 0, 0, "", "x", 9, 4);
    initControlP1(40, 0, 10, 3, "m", 0, 0, "", "x", 9, 2);
    initControlP1(-1, 0, 10, 3, "m", 0, 0, "", "x", 9, 2);
    EXPECT_EQ(std::memcmp(&before, &CPars[3], sizeof before), 0);
}

TEST_F(Defaults, ValidityAcceptsEveryDefault)
{
    for (int kind = 1; kind <= 3; ++kind) {
        int16_t bad = -1;
        EXPECT_TRUE(areParameterValuesValid(static_cast<int16_t>(kind), committed(kind), &bad))
            << "kind " << kind << " refuses parameter " << bad;
    }
}

TEST(Validity, WidenedWhereTheProgramStoresMore)
{
    struct Case { int16_t kind, n, v; };
    // Several of these lie outside the table limits: palm 36 ranges from 0 to 1 yet -1 passes, and
    // palm 277 passes with 3 although its entry is empty. A check reduced to the plain limits
    // would refuse them.
    const Case accepted[] = {
        {2, 66, 184}, {2, 84, 182}, {1, 67, 180}, {1, 93, 180}, {2, 93, 180},
        {1, 276, 3}, {1, 277, 3}, {2, 276, 3}, {3, 277, 3}, {3, 277, 0}, {1, 276, 1},
        {3, 36, -1}, {3, 60, -1}, {3, 139, -1}, {3, 144, -1}, {3, 223, -1}, {1, 250, -1},
    };
    for (const Case& c : accepted)
        EXPECT_TRUE(isParameterValueValid(c.kind, c.n, c.v)) << c.kind << " " << c.n << " " << c.v;
}

TEST(Validity, RefusesValuesNoPartOfTheProgramWrites)
{
    struct Case { int16_t kind, n, v; };
    // Broadleaf 2 runs from 1 to 300, so 0 and 301 fail by one step. Other numbers take listed
    // values only: broadleaf 276 takes 1 and 3 but not 2. The last two rows carry 0, the value of
    // an empty entry, so it is the number itself, 301 or -1, that is refused.
    const Case refused[] = {
        {1, 2, 0}, {1, 2, 301}, {1, 30, 401}, {1, 30, -401}, {3, 225, 7}, {3, 10, -1},
        {1, 66, 182},  // broadleaf editors offer 120 and 180 only
        {1, 66, 0}, {2, 66, 150}, {2, 93, 184},
        {1, 276, 2}, {1, 277, 4}, {3, 276, 3},
        {3, 36, -2}, {3, 36, 2}, {3, 39, 1}, {3, 262, 1}, {2, 278, 5},
        {1, 0, 1}, {1, 279, 1}, {1, 164, 1},
        {4, 1, 1}, {0, 1, 1}, {1, 301, 0}, {1, -1, 0},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(isParameterValueValid(c.kind, c.n, c.v)) << c.kind << " " << c.n << " " << c.v;
}

TEST_F(Defaults, ValidityReportsTheFirstRefusedParameter)
{
    int16_t values[301];
    for (int i = 0; i <= 300; ++i)
        values[i] = CPPc[i];
    // Two entries are spoilt to show the order of the search: with 51 at 112 and -5 at 200, the
    // lower number must be reported.
    values[112] = 51;
    values[200] = -5;
    int16_t bad = -1;
    EXPECT_FALSE(areParameterValuesValid(2, values, &bad));
    EXPECT_EQ(bad, 112);
}
