// Wind load model (a cantilever under the wind's pressure: bend line, sway
// frequency, wind direction, gusts, sway lines of stems, needles and
// leaflets) and the bending of each segment's direction by it. The walkers
// decide whether to call any of it (WindActive); the orientation rules come
// from Orientation.
#include "machinery/Wind.h"

#include <algorithm>
#include <cmath>

#include "base/AppGlobals1.h"
#include "base/AppGlobals2.h"
#include "base/GeneralUtils.h"
#include "base/RandomG.h"
#include "machinery/Orientation.h"
#include "machinery/LeafLibraryState.h"
#include "machinery/WindState.h"

// Turns the wind settings into a bend line for each plant element, then applies that line to the
// directions of the element's segments. A getWind... entry point works out section and mass;
// windCore then finds mean bend, sway frequency, wind direction and gust, and stores a line rising
// from 0 at the base to the tip bend at Lp. The getAgTgWIND... functions pack their arguments into
// BendArgs, and bend reads the line at the segment's position Hc, so an element's set-up call must
// precede its bending calls. Motion comes from the shared clock WcTime, and variation from
// randSeedG, which each set-up entry point saves and restores.
int WindActive = 0;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Both helpers take degrees. euler is the factor from degrees to radians, so dividing by it, as
// getMeanWindS does, turns radians back into degrees.
double sinD(double a) { return std::sin(a * euler); }
double cosD(double a) { return std::cos(a * euler); }

// One draw of the generator as a fraction in [-1, 1).
double draw() { return RandomG() / 32768.0; }

// Cantilever section values of an element of half-width Ws.
struct Section {
    double D, Mi;
};

// Ws is a half-width, hence the doubling. Mi grows with the fourth power of D, so halving the
// width divides the stiffness by 16.
Section woodSection(double Ws)
{
    const double D = 2.0 * Ws;
    return Section{D, kPi * D * D * D * D / 32.0};
}

// The steps every entry point shares once the section and mass are known:
// phase, mean bend, sway frequency, oscillation, direction, gust, bend line.
// Returns the element's current bend at its tip (windS).
double windCore(long saveR1, double Lp, double D, double Mi, double Mass, double melast, double FCF, int last,
                bool leaflet, lCoef* windTc, double* windD, double* windSF, double* windDF)
{
    // Seeding from the element's own saveR1 gives it the same phase and frequency variation at
    // every WcTime, so its motion stays continuous from one moment to the next. The single draw
    // saveRR feeds both the phase and the frequency.
    randSeedG = int32_t(saveR1 + WindRS);
    const long saveRR = RandomG();
    const double Toff = std::fabs(saveRR / 32768.0 * 360.0) * euler;
    // The order matters from here on: the sway frequency needs the section, the swayed bend and
    // the wind direction need the frequency, and the gust needs both the mean bend and the
    // frequency.
    const double meanWindS = getMeanWindS(Lp, D, WindS, melast, Mi, FCF, last);
    *windSF = leaflet ? getWindSFPLF(Lp, melast, Mi, Mass, saveRR) : getWindSF(Lp, D, melast, Mi, Mass, saveRR);
    double windS = getWindS(meanWindS, *windSF, Toff);
    *windD = getWindDir(*windSF, Toff, WindS, windDF);
    // The gust is measured against meanWindS, not the swaying windS, because getGust2 returns an
    // offset from the mean. It also puts randSeedG back, so the sway lines drawn after windCore
    // come out the same with or without gusts.
    if (WGustS > 0.0)
        windS += getGust2(WpGustBegin, WGustBegin, WnGustBegin, WpGustEnd, WGustEnd, saveR1 + WGustRS, Lp, D,
                          melast, Mi, meanWindS, *windSF, FCF, last);
    *windTc = clVal(0.0, 0.0, Lp, windS);
    return windS;
}

// ---- gusts

struct Gust {
    // G is an absolute bend in degrees; the functions below subtract the mean bend from it to get
    // the gust's offset.
    double B, E, R, G;   // begin, end, rise time, bend at the gust's speed
    bool acts;           // false when its speed or duration is 0
};

// Works out one gust's strength and timing for one element. The seed depends only on the begin
// time and Rs, so a gust gets the same strength whether it is passed as the current or as the
// previous one.
Gust makeGust(double B, double E, long Rs, double L, double D, double melast, double Mi, double windSF,
              double FCF, int last)
{
    Gust g{B, E, 0.0, 0.0, false};
    randSeedG = int32_t(int64_t(std::trunc(B + double(Rs))));
    const double S = std::max(0.0, WGustS * (1.0 + WGustSA * draw()));
    const double T = std::max(0.0, E - B);
    if (S == 0.0 || T == 0.0)
        return g;
    // A rise cannot outlast the gust itself. A rise time of 0 is harmless, since the rise branches
    // need t < B + R and so never divide by it.
    g.R = std::min(WGustR, T);
    // RR is half a sway period. If it is longer than the rise, the element has no time to follow
    // the gust fully and G is reduced: windSF 0.25 gives RR 2, and with R 1 the factor is (1 - cos
    // 90) / 2 = 0.5.
    const double RR = 1.0 / (2.0 * windSF);
    g.G = getMeanWindS(L, D, S, melast, Mi, FCF, last);
    if (RR > g.R)
        g.G = g.G * (1.0 - cosD(180.0 * g.R / RR)) / 2.0;
    g.acts = true;
    return g;
}

// Half a cosine wave from 0 at the gust's begin to G - meanWindS at the end of the rise. With G 30
// and a mean of 10 the offset is 10 halfway and 20 at the end.
double getGustSRise3(const Gust& g, double meanWindS, double t)
{
    return (g.G - meanWindS) * (1.0 - cosD(180.0 * (t - g.B) / g.R)) / 2.0;
}

// A damped oscillation after the gust's end. At t = E, x is 0 and the value is G - meanWindS, so
// it joins the steady phase without a jump; the sine term makes the starting slope 0 as well.
double getGustSDecay3(const Gust& g, double meanWindS, double windSF, double t)
{
    const double x = 2.0 * kPi * WGustDF * windSF * (t - g.E);
    return (g.G - meanWindS) * (std::cos(x) + WGustDD * std::sin(x)) * std::exp(-WGustDD * x);
}

// The previous gust's decay fading out over the current gust's rise.
double getGustSDecay2(const Gust& prev, const Gust& cur, double meanWindS, double windSF, double t)
{
    return getGustSDecay3(prev, meanWindS, windSF, t) * (1.0 - (t - cur.B) / cur.R);
}

// The counterpart weight to getGustSDecay2: the rise is multiplied by the elapsed share of the
// rise time, the decay by the rest. Halfway the rise gives a quarter of its full offset; at the
// end it has full weight and the decay none.
double getGustSRise2(const Gust& cur, double meanWindS, double t)
{
    return getGustSRise3(cur, meanWindS, t) * (t - cur.B) / cur.R;
}

// One gust on its own from its rise on (0 before it begins).
double gustAlone(const Gust& g, double meanWindS, double windSF, double t)
{
    // The phases are tested in time order: before the gust, rise, steady, decay. Each test relies
    // on the earlier ones having failed.
    if (!g.acts || t < g.B)
        return 0.0;
    if (t < g.B + g.R)
        return getGustSRise3(g, meanWindS, t);
    if (t < g.E)
        return g.G - meanWindS;
    return getGustSDecay3(g, meanWindS, windSF, t);
}

double getFirstGust(const Gust& cur, double meanWindS, double windSF)
{
    return gustAlone(cur, meanWindS, windSF, WcTime);
}

// Combines two successive gusts. Before the current one begins only the previous gust's decay
// counts, during the rise the two are blended, and afterwards the current gust stands alone. The
// previous gust contributes only once its own end has passed.
double getOtherGust(const Gust& prev, const Gust& cur, double meanWindS, double windSF)
{
    const double t = WcTime;
    const double prevDecay = prev.acts && t >= prev.E ? getGustSDecay3(prev, meanWindS, windSF, t) : 0.0;
    if (t < cur.B)
        return prevDecay;
    if (cur.acts && t < cur.B + cur.R)
        return (prev.acts && t >= prev.E ? getGustSDecay2(prev, cur, meanWindS, windSF, t) : 0.0) +
               getGustSRise2(cur, meanWindS, t);
    return gustAlone(cur, meanWindS, windSF, t);
}

// ---- bending

point4 dirVector(double A, double T)
{
    // Starts from +z, so inclination A = 0 is upright and A = 180 is straight down; T then turns
    // it about the vertical. turnF must use the same two turns, or roll markers would no longer
    // match their direction.
    point4 v = {0.0, 0.0, 1.0, 1.0};
    rotY(v, &v, -A);
    rotZ(v, &v, -T);
    return v;
}

// F(A, T) applied to v.
point4 turnF(point4 v, double A, double T)
{
    rotY(v, &v, -A);
    rotZ(v, &v, -T);
    return v;
}

// The roll of marker Vo measured in the bent segment's frame.
double rollOf(point4 Vo, double Agw, double Tgw)
{
    // Undoes turnF in reverse order, azimuth first and inclination second, so the marker is read
    // in the segment's own frame. The 270 refers to the markers' start position (0, -1, 0). The
    // result is not brought into 0..360 and goes negative when To exceeds 270.
    rotZ(Vo, &Vo, Tgw);
    rotY(Vo, &Vo, Agw);
    double To;
    getTgw1(&Vo, &To);
    return 270.0 - To;
}

// Chooses which sway lines bend reads: stem uses xc, yc and zc, needle yc and zc, leaflet yc
// alone. Unused pointers are null, so the kind and the pointers in BendArgs must agree.
enum class Sway { none, stem, needle, leaflet };

// The entry points fill this by position, so changing the field order means changing each of those
// initialiser lists. Many neighbours are doubles, and a swap would compile without complaint.
struct BendArgs {
    double Ag, Tg, Hc;
    lCoef* windTc;
    double windD, Lp;
    double* inMaxWindT;
    double windSF, windDF;
    int16_t wv;
    bool palm;               // wave only on a cut-back bend; straight-down factor for Ag > 180
    Sway sway;
    lCoef *xc, *yc, *zc;     // sway lines (those the variant uses)
};

// Bends (Ag, Tg) and the roll markers; vectors[0] is the direction, the
// others roll markers carried through the same turns.
void bend(const BendArgs& a, point4* vec, int n, double* Agw, double* Tgw)
{
    // The first two turns bring the direction into a plane that contains the wind axis, where the
    // bend is a single turn about z. All vectors take the same turns, so the markers stay attached
    // to the direction.
    for (int i = 0; i < n; ++i)
        rotZ(vec[i], &vec[i], a.windD);
    const double Ax = getAx(vec[0].y, vec[0].z);
    for (int i = 0; i < n; ++i)
        rotX(vec[i], &vec[i], Ax);
    // The angle between the segment and the wind axis within that plane. Values up to 180 and
    // above 180 are the two sides of the axis and are bent in opposite senses below.
    const double ttTgw = getAx(vec[0].x, vec[0].y);

    // The bend factor's angle: a palm element pointing below the horizon past
    // straight down takes the straight-down direction's angle.
    double ttk = ttTgw;
    if (a.palm && a.Ag > 180.0) {
        point4 Pk = dirVector(180.0, a.Tg);
        rotZ(Pk, &Pk, a.windD);
        const double Axk = getAx(Pk.y, Pk.z);
        rotX(Pk, &Pk, Axk);
        ttk = getAx(Pk.x, Pk.y);
    }

    // The tip bend scaled to this position: a line reaching 20 degrees at Lp = 4 gives k = 5 at Hc
    // = 1.
    const double k = yVal(a.windTc, a.Hc);
    double wTo = 0.0, wAo = 0.0;
    double wT;
    bool wave;
    if (ttTgw <= 180.0) {
        // The sine makes the bend strongest for a segment across the wind and zero for one along
        // it. At 90 degrees with k = 30, wT is -30 and the segment moves to 60, towards the wind
        // axis at 0.
        wT = -sinD(ttk) * k;
        // The bend may not carry the segment past the wind axis. At 30 degrees with k = 80 the
        // turn would be -40, so it is cut back to -30, the segment ends on the axis, and the wave
        // takes over.
        wave = ttTgw + wT < 0.0;
        if (wave)
            wT = -ttTgw;
    } else {
        const double d = ttTgw - 360.0;
        // The mirrored side: at 270 degrees the sine is -1, so wT is +k and the segment turns up
        // towards 360.
        wT = -sinD(ttk - 360.0) * k;
        wave = ttTgw + wT > 360.0;
        if (wave)
            wT = d;
    }
    // Other elements also wave without a cut-back when wv is 1, but only in their outer part: with
    // Lp = 4, beyond Hc = 2.6.
    if (!wave && !a.palm)
        wave = a.wv == 1 && a.Hc > 0.65 * a.Lp;
    if (wave) {
        // The first waving segment of an element only stores its position in inMaxWindT and gets
        // no offset; later ones are measured from it. The same variable must therefore be passed
        // for the whole element and start at 0 or below for the next.
        getMaxWindOffset(&wTo, &wAo, a.Hc, a.Lp, a.inMaxWindT, a.windSF, a.windDF);
        wT += wTo;
    }

    // Sway of stems, needles and leaflets: about the segment laid along +x.
    if (a.sway != Sway::none) {
        // Only the direction and the first marker sway. The third vector exists only when Alpha0
        // is asked for, and the one entry point that passes Alpha0 uses Sway::none.
        const int m = std::min(n, 2);
        for (int i = 0; i < m; ++i)
            rotZ(vec[i], &vec[i], ttTgw);
        if (a.sway == Sway::leaflet) {
            const double LFy = yVal(a.yc, a.Hc);
            for (int i = 0; i < m; ++i)
                rotY(vec[i], &vec[i], LFy);
        } else {
            // Turns the roll marker to a fixed position about the segment's axis, so that the y
            // and z sway act in the element's own frame. This turn is undone after the sway, while
            // the stem's LFx twist is kept as real roll.
            const double Vox = getAx(vec[1].y, vec[1].z);
            for (int i = 0; i < m; ++i)
                rotX(vec[i], &vec[i], Vox);
            if (a.sway == Sway::stem) {
                const double LFx = yVal(a.xc, a.Hc);
                for (int i = 0; i < m; ++i)
                    rotX(vec[i], &vec[i], LFx);
            }
            const double LFy = yVal(a.yc, a.Hc), LFz = yVal(a.zc, a.Hc);
            for (int i = 0; i < m; ++i) {
                rotY(vec[i], &vec[i], LFy);
                rotZ(vec[i], &vec[i], LFz);
                rotX(vec[i], &vec[i], -Vox);
            }
        }
        for (int i = 0; i < m; ++i)
            rotZ(vec[i], &vec[i], -ttTgw);
    }

    for (int i = 0; i < n; ++i) {
        // Applies the bend and the sideways wave offset, then undoes the two opening turns in
        // reverse order to return to world axes. Swapping these lines would tilt the result out of
        // the wind's plane.
        rotZ(vec[i], &vec[i], -wT);
        rotY(vec[i], &vec[i], -wAo);
        rotX(vec[i], &vec[i], -Ax);
        rotZ(vec[i], &vec[i], -a.windD);
    }
    point4 scratch = vec[0];
    getAgwTgw1(&scratch, Agw, Tgw);
}

// Direction and roll marker of the segment, bent; the roll comes back as
// measured in the bent segment's frame.
void bendWithRoll(const BendArgs& a, double* Agw, double* Tgw, double* Alpha, double* Alpha0)
{
    // One marker carries the incoming roll Alpha and the other starts unrolled. The second
    // therefore shows the roll that the bending alone adds, which is what Alpha0 returns; its
    // incoming value is not read.
    const point4 down = {0.0, -1.0, 0.0, 1.0};
    point4 marker;
    rotZ(down, &marker, *Alpha);
    point4 vec[3] = {dirVector(a.Ag, a.Tg), turnF(marker, a.Ag, a.Tg), turnF(down, a.Ag, a.Tg)};
    // The new direction must be known before rollOf is called, because the roll is measured in the
    // bent frame.
    bend(a, vec, Alpha0 ? 3 : 2, Agw, Tgw);
    *Alpha = rollOf(vec[1], *Agw, *Tgw);
    if (Alpha0)
        *Alpha0 = rollOf(vec[2], *Agw, *Tgw);
}

}  // namespace

void initWindP()
{
    WindActive = 0;
    resetWindSettings();
}

// ---- building blocks

double getMeanWindS(double L, double D, double Wspeed, double melast, double Mi, double FCF, int last)
{
    // Wind pressure times the side area L * D. With last nonzero FCF is a fraction of that force,
    // otherwise a force added to it: for speed 10, L 1 and D 0.02, P0 is 1.226, and FCF 0.5 gives
    // 1.839 or 1.726.
    const double P0 = 0.613 * Wspeed * Wspeed * L * D;
    const double P = last != 0 ? P0 * (1.0 + FCF) : P0 + FCF;
    // A section without stiffness (zero width) would give an infinite bend.
    const double stiffness = 6.0 * melast * Mi;
    if (!(stiffness > 0.0))
        return 0.0;
    return P * L * L / stiffness / euler;
}

namespace {

double swayFrequency(double L, double melast, double Mi, double Mass)
{
    const double q = Mass * L * L * L;
    // A missing mass or length would divide by zero; such an element gets frequency 0, meaning no
    // oscillation.
    if (!(q > 0.0))
        return 0.0;
    return 1.5 * std::sqrt(melast * Mi / q);
}

}  // namespace

double getWindSF(double L, double D, double melast, double Mi, double Mass, long saveRR)
{
    if (!(D > 0.0))
        return 0.0;
    const double LDratio = L / D;
    // Slenderness decides how freely an element sways: not at all up to a length of 10 diameters,
    // fully from 100, with a ramp between. A ratio of 55 gives half the frequency.
    if (LDratio <= 10.0)
        return 0.0;
    double f = swayFrequency(L, melast, Mi, Mass);
    if (LDratio < 100.0)
        f *= (LDratio - 10.0) / 90.0;
    // The cap comes before the random variation of up to 20 percent, so a capped element still
    // differs from its neighbours and may reach about 7.2.
    f = std::min(f, 6.0);
    return f * (1.0 + 0.2 * saveRR / 32768.0);
}

// Leaves out the slenderness test of getWindSF, so short leaflets sway too.
double getWindSFPLF(double L, double melast, double Mi, double Mass, long saveRR)
{
    const double f = std::min(swayFrequency(L, melast, Mi, Mass), 6.0);
    return f * (1.0 + 0.2 * saveRR / 32768.0);
}

double getWindS(double windS, double windSF, double off)
{
    return windS * (1.0 + WindSA * std::sin(2.0 * kPi * windSF * WcTime + off));
}

// Stronger wind swings less in direction but faster. Neighbouring speed ranges share their end
// values (22 at speed 10, 10 at 20, 2 at 30), so nothing jumps at a boundary; keep them equal when
// tuning. windDF is an output and must be set before the return expression, which reads it.
double getWindDir(double windSF, double off, double Wspeed, double* windDF)
{
    double a;
    if (Wspeed < 10.0) {
        a = Ratio(0.0, 45.0, 10.0, 22.0, Wspeed);
        *windDF = Ratio(0.0, 0.1, 10.0, 0.75, Wspeed);
    } else if (Wspeed < 20.0) {
        a = Ratio(10.0, 22.0, 20.0, 10.0, Wspeed);
        *windDF = Ratio(10.0, 0.75, 20.0, 1.7, Wspeed);
    } else if (Wspeed < 30.0) {
        a = Ratio(20.0, 10.0, 30.0, 2.0, Wspeed);
        *windDF = Ratio(20.0, 1.7, 30.0, 4.0, Wspeed);
    } else {
        a = 2.0;
        *windDF = 4.0;
    }
    a *= WindDA;
    return WindD + a * std::sin(2.0 * kPi * *windDF * WcTime + off) +
           0.2 * a * std::sin(2.0 * kPi * 0.85 * windSF * WcTime + off);
}

// Returns the gust's offset from the mean bend in degrees. A negative nGustBegin means no gust,
// and that sign is its only use; a negative pGustBegin means there is no previous gust to blend
// in.
double getGust2(double pGustBegin, double gustBegin, double nGustBegin, double pGustEnd, double gustEnd, long Rs,
                double L, double D, double melast, double Mi, double meanWindS, double windSF, double FCF,
                int last)
{
    if (nGustBegin < 0.0)
        return 0.0;
    const int32_t saved = randSeedG;
    const Gust cur = makeGust(gustBegin, gustEnd, Rs, L, D, melast, Mi, windSF, FCF, last);
    double g;
    if (pGustBegin < 0.0) {
        g = getFirstGust(cur, meanWindS, windSF);
    } else {
        const Gust prev = makeGust(pGustBegin, pGustEnd, Rs, L, D, melast, Mi, windSF, FCF, last);
        g = getOtherGust(prev, cur, meanWindS, windSF);
    }
    // makeGust reseeds the generator, so the caller's sequence is put back here.
    randSeedG = saved;
    return g;
}

// ---- sway lines

void getWindLFx(double Tdiff, double Wspeed, double Lp, lCoef* c)
{
    // Twist line of a stem. K is largest for a stem across the wind, and S fades the sway for
    // elements shorter than 0.1, e.g. 0.5 at length 0.05. The order of the draws is part of the
    // result: moving one changes each later value.
    const double v = Wspeed, t = WcTime;
    const double K = std::fabs(sinD(Tdiff));
    const double V = v <= 3.0 ? Ratio(0.0, 4.0, 3.0, 40.0, v) : Ratio(3.0, 40.0, 30.0, 4.0, v);
    const double r = draw();
    const double q = v <= 3.0 ? r : 0.5 + 0.5 * r;
    const double S = Lp > 0.1 ? 1.0 : Lp / 0.1;
    const double f = Ratio(0.0, 2.0, 30.0, 4.0, v) * (1.0 + 0.5 * draw());
    // The phase comes from the element's seeded sequence, so stems with different seeds do not
    // move in step.
    const double phi = std::fabs(360.0 * draw());
    *c = clVal(0.0, 0.0, Lp, V * K * S * q * std::sin(2.0 * kPi * f * t + phi));
}

void getWindLFy(double Tdiff, double Wspeed, double Lp, lCoef* c)
{
    const double v = Wspeed, t = WcTime;
    // Full strength for a stem pointing downwind, falling to 0.3 across the wind and staying there
    // on the upwind side. At Tdiff 60 it is 0.3 + 0.7 * 0.5 = 0.65.
    const double K = (Tdiff <= 90.0 || Tdiff > 270.0) ? 0.3 + 0.7 * cosD(Tdiff) : 0.3;
    const double V = v <= 3.0 ? Ratio(0.0, 4.0, 3.0, 25.0, v) : v <= 10.0 ? 25.0 : Ratio(10.0, 25.0, 30.0, 15.0, v);
    const double r = draw();
    // Up to speed 3 the factor may have either sign; above that it lies between 0 and 1, so it no
    // longer reverses the sway.
    const double q = v <= 3.0 ? r : 0.5 + 0.5 * r;
    const double S = Lp > 0.1 ? 1.0 : Ratio(0.0, 0.5, 0.1, 1.0, Lp);
    const double f = Ratio(0.0, 2.0, 30.0, 5.0, v) * (1.0 + 0.5 * draw());
    const double phi1 = std::fabs(360.0 * draw());
    const double phi2 = std::fabs(360.0 * draw());
    const double K11 = Ratio(0.0, 0.7, 30.0, 0.0, v);
    const double w = 2.0 * kPi * f * t;
    *c = clVal(0.0, 0.0, Lp, V * K * S * q * (std::sin(w + phi1) + K11 * std::sin(0.2 * w + phi2)));
}

void getWindLFz(double Tdiff, double Wspeed, double Lp, lCoef* c)
{
    const double v = Wspeed, t = WcTime;
    // Sideways sway exists only for stems pointing against the wind, and V drops to 0 by speed 10.
    const double K = (Tdiff > 90.0 && Tdiff <= 270.0) ? -cosD(Tdiff) : 0.0;
    double V;
    if (v <= 3.0)
        V = Ratio(0.0, 4.0, 3.0, 15.0, v);
    else if (v <= 10.0)
        V = Ratio(3.0, 15.0, 10.0, 0.0, v);
    else
        V = 0.0;
    // Above speed 10 this draw is skipped and the later draws shift by one. getWindLF calls this
    // function last, so no other sway line is affected.
    const double q = v > 10.0 ? 0.0 : draw();
    const double S = Lp > 0.1 ? 1.0 : Ratio(0.0, 0.25, 0.1, 1.0, Lp);
    const double f = Ratio(0.0, 2.0, 30.0, 4.0, v) * (1.0 + 0.5 * draw());
    const double phi1 = std::fabs(360.0 * draw());
    const double phi2 = std::fabs(360.0 * draw());
    const double w = 2.0 * kPi * f * t;
    *c = clVal(0.0, 0.0, Lp, V * K * S * q * std::sin(w + phi1) * std::sin(0.1 * w + phi2));
}

// Repeats the plane search and bend factor of bend for the tip, without wave, sway or the palm
// rule. A change to the bend formula there has to be made here too. The result is both returned
// and written to windT.
double getWindAngle(double Lp, double Ag, double Tg, lCoef* windTc, double windD, double* windT)
{
    point4 P1 = dirVector(Ag, Tg);
    rotZ(P1, &P1, windD);
    const double Ax = getAx(P1.y, P1.z);
    rotX(P1, &P1, Ax);
    const double ttTgw = getAx(P1.x, P1.y);
    const double k = yVal(windTc, Lp);
    double wT;
    if (ttTgw <= 180.0) {
        wT = -sinD(ttTgw) * k;
        if (ttTgw + wT < 0.0)
            wT = -ttTgw;
    } else {
        wT = -sinD(ttTgw - 360.0) * k;
        if (ttTgw + wT > 360.0)
            wT = ttTgw - 360.0;
    }
    *windT = ttTgw + wT;
    return *windT;
}

void getWindNDyzc(double Lp, double Ag, double Tg, lCoef* windTc, double windD, double windS, lCoef* windLFyc,
                  lCoef* windLFzc)
{
    // windS is the element's current bend from windCore, not a wind speed. A bent needle trembles
    // at about 5 cycles per time unit; an unbent one at no more than 0.5, since negative draws are
    // raised to 0.
    double Fy = windS > 0.0 ? 5.0 : 0.0;
    Fy = std::max(0.0, Fy + 0.5 * draw());
    const double Fz = 0.85 * Fy;
    double windT;
    windT = std::fabs(getWindAngle(Lp, Ag, Tg, windTc, windD, &windT));
    const double Ay = 3.0 * (0.25 + 0.75 * std::fabs(cosD(windT)));
    // Folds angles between 45 and 135 about 90, keeping the tangent at 1 or less there instead of
    // growing without limit near 90. An angle of 60 becomes 30, so Az is 3 * (0.25 + 0.75 *
    // 0.577), about 2.05.
    double windTT = windT;
    if (windT > 45.0 && windT <= 90.0)
        windTT = 90.0 - windT;
    else if (windT > 90.0 && windT <= 135.0)
        windTT = windT - 90.0;
    const double Az = 3.0 * (0.25 + 0.75 * std::fabs(std::tan(windTT * euler)));
    const double phi1 = std::fabs(360.0 * draw());
    const double phi2 = std::fabs(360.0 * draw());
    const double t = WcTime;
    *windLFyc = clVal(0.0, 0.0, Lp, Ay * std::sin(2.0 * kPi * Fy * t + phi1));
    *windLFzc = clVal(0.0, 0.0, Lp, Az * std::sin(2.0 * kPi * Fz * t + phi2));
}

void getWindPLFyc(double Lp, lCoef* c)
{
    const double v = WindS, t = WcTime;
    // Each draw serves one of the three waves and varies its amplitude, frequency and phase
    // together.
    const double r[3] = {draw(), draw(), draw()};
    double A[3], F[3];
    // The slow main wave holds 20 between speeds 10 and 18 and dies out by 30, while the two
    // faster ones remain. All three amplitudes start at 0, so a leaflet is still without wind.
    A[0] = v < 10.0 ? Ratio(0.0, 0.0, 10.0, 20.0, v) : v < 18.0 ? 20.0 : v < 30.0 ? Ratio(18.0, 20.0, 30.0, 0.0, v) : 0.0;
    A[1] = v < 15.0 ? Ratio(0.0, 0.0, 15.0, 10.0, v) : v < 27.0 ? Ratio(15.0, 10.0, 27.0, 2.0, v) : 2.0;
    A[2] = v < 6.0 ? Ratio(0.0, 0.0, 6.0, 10.0, v) : v < 33.0 ? Ratio(6.0, 10.0, 33.0, 5.0, v) : 5.0;
    F[0] = Ratio(0.0, 0.25, 30.0, 0.5, v);
    F[1] = Ratio(0.0, 1.0, 30.0, 2.5, v);
    F[2] = Ratio(0.0, 0.0, 30.0, 6.0, v);
    double sum = 0.0;
    for (int i = 0; i < 3; ++i)
        sum += A[i] * (1.0 + 0.2 * r[i]) * std::sin(2.0 * kPi * F[i] * (1.0 + 0.2 * r[i]) * t + std::fabs(360.0 * r[i]));
    *c = clVal(0.0, 0.0, Lp, sum);
}

// Either result is 0 when its own factor is 0. FCF grows with the square of WindS and has to be
// computed again when the speed changes. It is a force, the kind getMeanWindS adds when last is 0.
void getFMCFlf(double* FCF, double* MCF)
{
    *MCF = BSTms == 0.0 ? 0.0 : BSTms * BLFWidth * BLFLength * 0.0005 * 265.0;
    *FCF = BSTf == 0.0 ? 0.0 : BSTf * 0.1226 * WindS * WindS * BLFLength * BLFWidth;
}

// ---- entry points

void getWind2(long saveR1, double Lp, double Ws, lCoef* windTc, double* windD, double melast, double MCF,
              double FCF, double* windSF, double* windDF)
{
    const int32_t saved = randSeedG;
    const Section s = woodSection(Ws);
    const double Mass = kPi * s.D * s.D / 4.0 * Lp * 530.0 + MCF;
    windCore(saveR1, Lp, s.D, s.Mi, Mass, melast, FCF, 0, false, windTc, windD, windSF, windDF);
    randSeedG = saved;
}

void getWindLF(long saveR1, double Lp, double Ws, lCoef* windTc, double* windD, double melast, double MCF,
               double FCF, double Tg, lCoef* windLFxc, lCoef* windLFyc, lCoef* windLFzc, double* windSF,
               double* windDF)
{
    const int32_t saved = randSeedG;
    const Section s = woodSection(Ws);
    const double Mass = kPi * s.D * s.D / 4.0 * Lp * 530.0 + MCF;
    windCore(saveR1, Lp, s.D, s.Mi, Mass, melast, FCF, 0, false, windTc, windD, windSF, windDF);
    // Needs the direction windCore has just written, since the sway depends on the angle between
    // stem and wind.
    const double Tdiff = std::fabs(Tg - *windD);
    getWindLFx(Tdiff, WindS, Lp, windLFxc);
    getWindLFy(Tdiff, WindS, Lp, windLFyc);
    getWindLFz(Tdiff, WindS, Lp, windLFzc);
    randSeedG = saved;
}

void getWindND(long saveR1, double Lp, double Ws, lCoef* windTc, double* windD, double melast, double Ag,
               double Tg, lCoef* windLFyc, lCoef* windLFzc, double* windSF, double* windDF)
{
    const int32_t saved = randSeedG;
    const Section s = woodSection(Ws);
    // Needle mass and force are given as fractions of the twig's own, hence the factor 1 + CNDms
    // here and last = 1 in the windCore call.
    const double Mass = kPi * s.D * s.D / 4.0 * Lp * 530.0 * (1.0 + CNDms);
    const double windS = windCore(saveR1, Lp, s.D, s.Mi, Mass, melast, CNDf, 1, false, windTc, windD, windSF, windDF);
    getWindNDyzc(Lp, Ag, Tg, windTc, *windD, windS, windLFyc, windLFzc);
    randSeedG = saved;
}

void getWind2P(long saveR1, double Lp, double Ws, lCoef* windTc, double* windD, double melast, double MCF,
               double FCF, int16_t wEL, double* windSF, double* windDF)
{
    const int32_t saved = randSeedG;
    const Section s = woodSection(Ws);
    // The weight table has entries 0..3; another element kind weighs nothing.
    const double weight = wEL >= 0 && wEL <= 3 ? SPECWwP[wEL] : 0.0;
    // With weight 0 and MCF 0 the mass is 0, and swayFrequency then returns 0 instead of dividing
    // by it.
    const double Mass = kPi * s.D * s.D / 4.0 * Lp * weight + MCF;
    windCore(saveR1, Lp, s.D, s.Mi, Mass, melast, FCF, 0, false, windTc, windD, windSF, windDF);
    randSeedG = saved;
}

void getWind2PLF(long saveR1, double Lp, double Ws, lCoef* windTc, double* windD, double melast,
                 lCoef* windPLFyc, double* windSF, double* windDF)
{
    const int32_t saved = randSeedG;
    const double D = 2.0 * Ws;
    const double Mi = D * D * D * D / 2560.0;
    // The mass assumes a flat section, D wide and 0.05 D thick. The leaflet flag passed below
    // selects getWindSFPLF.
    const double Mass = D * D * 0.05 * Lp * SPECWwP[3] * (1.0 + PLFms);
    windCore(saveR1, Lp, D, Mi, Mass, melast, PLFf, 1, true, windTc, windD, windSF, windDF);
    getWindPLFyc(Lp, windPLFyc);
    randSeedG = saved;
}

// ---- bending

void getMaxWindOffset(double* wToffset, double* wAoffset, double Hc, double Lp, double* inMaxWindT,
                      double windSF, double windDF)
{
    *wToffset = *wAoffset = 0.0;
    const double m = *inMaxWindT;
    // Zero or less marks an element without a recorded start. Hc is capped at Lp so the start
    // never lies beyond the tip.
    if (m <= 0.0) {
        *inMaxWindT = Hc <= Lp ? Hc : Lp;
        return;
    }
    const double d = Hc - m;
    // Either case would leave no stretch for the wave or divide by d = 0 below.
    if (m == Lp || d == 0.0)
        return;
    double Lw, u;
    // Keeps u at 2 or less up to the tip, so the exponential stays small. With Lp 10, m 6 and Hc
    // 8, d is 2, Lw 4 and u 1; E is then about 0.116 and the offset at most atan(0.058), about 3.3
    // degrees.
    if (Lp - m <= 2.0) {
        Lw = 2.0;
        u = d;
    } else {
        Lw = Lp - m;
        u = 2.0 * d / (Lp - m);
    }
    const double E = std::exp(0.11 * XexpN(u, 1.5)) - 1.0;
    *wToffset = std::atan(std::sin(kPi * d / Lw - 8.0 * windSF * WcTime) * E / d) / euler;
    *wAoffset = std::atan(std::sin(kPi * d / Lw - 8.0 * windDF * WcTime) * E / d) / euler;
}

void getAgTgWIND(double Ag, double Tg, double Hc, double* Agw, double* Tgw, lCoef* windTc, double windD, double Lp,
                 double* inMaxWindT, double windSF, double windDF, double* Alpha, double* Alpha0, int16_t wv)
{
    // No palm rule and no sway; Alpha0 may be null, in which case only Alpha is measured.
    const BendArgs a{Ag, Tg, Hc, windTc, windD, Lp, inMaxWindT, windSF, windDF, wv, false, Sway::none,
                     nullptr, nullptr, nullptr};
    bendWithRoll(a, Agw, Tgw, Alpha, Alpha0);
}

void getAgTgWINDLF(double Ag, double Tg, double Hc, double* Agw, double* Tgw, lCoef* windTc, double windD,
                   double Lp, double* inMaxWindT, lCoef* windLFxc, lCoef* windLFyc, lCoef* windLFzc,
                   double windSF, double windDF, double* Alpha, int16_t wv)
{
    const BendArgs a{Ag, Tg, Hc, windTc, windD, Lp, inMaxWindT, windSF, windDF, wv, false, Sway::stem,
                     windLFxc, windLFyc, windLFzc};
    bendWithRoll(a, Agw, Tgw, Alpha, nullptr);
}

void getAgTgWINDND(double Ag, double Tg, double Hc, double* Agw, double* Tgw, lCoef* windTc, double windD,
                   double Lp, double* inMaxWindT, lCoef* windLFyc, lCoef* windLFzc, double windSF, double windDF,
                   double* Alpha, int16_t wv)
{
    const BendArgs a{Ag, Tg, Hc, windTc, windD, Lp, inMaxWindT, windSF, windDF, wv, false, Sway::needle,
                     nullptr, windLFyc, windLFzc};
    bendWithRoll(a, Agw, Tgw, Alpha, nullptr);
}

void getAgTgWINDP(double Ag, double Tg, double Hc, double* Agw, double* Tgw, lCoef* windTc, double windD,
                  double Lp, double* inMaxWindT, double windSF, double windDF, double* Alpha)
{
    // Palm elements pass wv = 0 and palm = true, so they wave only where the bend was cut back.
    const BendArgs a{Ag, Tg, Hc, windTc, windD, Lp, inMaxWindT, windSF, windDF, 0, true, Sway::none,
                     nullptr, nullptr, nullptr};
    bendWithRoll(a, Agw, Tgw, Alpha, nullptr);
}

void getAgTgWINDPLF(double Ag, double Tg, double Hc, double* Agw, double* Tgw, lCoef* windTc, double windD,
                    double Lp, double* inMaxWindT, lCoef* windPLFyc, double windSF, double windDF,
                    double* Alpha)
{
    const BendArgs a{Ag, Tg, Hc, windTc, windD, Lp, inMaxWindT, windSF, windDF, 0, true, Sway::leaflet,
                     nullptr, windPLFyc, nullptr};
    bendWithRoll(a, Agw, Tgw, Alpha, nullptr);
}
