#pragma once
#include "core/numbers/BitFields.h"
#include "core/physics/CouplingField.h"
#include "core/expr/ExprNode.h"

#include <cstdint>
#include <vector>

class CQRTDoc;
class CPropagator;
class CFigure;
class CFigureData;
class COutputFunction;

// Error tolerance of the state check for the preference field value `index` (0..5: 0.1, 0.01,
// 0.001, 1e-6, 1e-9, 1e-12); any other index gives 1e-6.
double ErrorTolerance(int index);
// Error check mode for a preference field value: 0 interrupt the run, 1 warn at the end, 2 no
// check; any other value 0.
int ErrorCheckMode(int value);

// One calculation run of a document: for every ensemble atom, R point, S point and time point
// (innermost) the density matrix is propagated through the field intervals and every output
// function is accumulated into its figure. The run can be suspended (ESC) and resumed exactly
// from the document's resume data. Energies in MHz, times in µs, phases in radians.
class CCalcEngine {
public:
    explicit CCalcEngine(CQRTDoc* doc);
    CCalcEngine(const CCalcEngine&) = delete;
    CCalcEngine& operator=(const CCalcEngine&) = delete;
    virtual ~CCalcEngine();

    // The whole run. With resume false the counters are taken as 0; with resume true they name
    // the point (time, S, R, atom) at which an earlier run of the same document was suspended.
    void Run(int cTime, int cS, int cR, int cAtom, bool resume);

    // ---- set-up, at construction ----
    void CountPoints();
    void LoadTimeWindow();
    void LoadTransitionTables();
    void ComputeUpdateFlags();

    // ---- set-up of a scan point ----
    // Current decay times (µs) at the scan fractions *s, *r.
    void UpdateTransitionTimes(const double* s, const double* r);
    // Level energies of a new ensemble atom at the scan fractions (one random draw).
    void UpdateLevelValues(const double* s, const double* r);
    void ComputeMeanLevels();
    void RestoreLevelEnergies();
    // The time (µs) at which interval i ends: the start of the next one; 1e103 for the last
    // interval (it never ends), 0 for i < 0.
    double IntervalEnd(int i) const;
    // The first interval whose end is not before t; the last one when none.
    int IntervalAt(double t) const;
    // m_FieldA and m_FieldB for interval *i at the scan fractions, with zero-amplitude filler
    // fields on the transitions with the largest level gaps so that the rotating frame is fixed.
    void SetupIntervalFields(int* i, const double* s, const double* r);

    // Total number of points of the run (atoms × R × S × time), 64-bit.
    std::int64_t TotalPoints() const;

    // ---- members ----
    int m_bTimesDependOnS = 0;  // decay times are recomputed at every S point
    int m_bTimesDependOnR = 0;  // ... at every R point
    int m_bLevelsDependOnS = 0; // level energies are recomputed at every S point
    int m_bLevelsDependOnR = 0; // ... at every R point
    int m_bNoRelaxation = 0;    // the document's no-decay switch
    CCouplingField m_FieldA;
    CCouplingField m_FieldB;
    DWORD m_dwUsedElements = 0; // bit e: element id e (0..9); bits 10, 11, 12: T(), S(), R()
    DWORD m_dwUnits[6] = {};    // unit word of each transition (4-bit fields)
    std::vector<double> m_LevelEnergies;        // current ensemble atom, MHz
    std::vector<double> m_NominalLevelEnergies; // the same atom without ensemble spread, MHz
    std::vector<double> m_MeanLevelEnergies;    // mean nominal energies of the scan ends, MHz
    int m_nIntervals = 0;
    int m_nLevels = 2;
    int m_nTransitions = 1;
    int m_nAtoms = 1;
    int m_nSPoints = 1;
    int m_nTimePoints = 1;
    int m_nRPoints = 1;
    CQRTDoc* m_pDoc = nullptr;
    double m_dStart = 0; // time window, µs
    double m_dEnd = 0;
    // Per transition: the current decay time (µs) and its initial and final values as stored
    // (display unit). Up: lower to upper level; Down: upper to lower; Coh: coherence.
    double m_CohTime[6], m_CohTimeInitial[6], m_CohTimeFinal[6];
    WORD m_wDefined = 0; // bit t: transition t is defined
    double m_UpTime[6], m_UpTimeInitial[6], m_UpTimeFinal[6];
    double m_DownTime[6], m_DownTimeInitial[6], m_DownTimeFinal[6];
    WORD m_wScanFlags[6] = {}; // scan-kind word of each transition (2 bits per parameter)

private:
    struct Target {
        CFigure* figure;
        int source; // element id 0..9, or 100 + output function index
        CFigureData* data;
        int element;    // the context element the value is, or -1: the function is run
        bool conjugate; // ... conjugated
        const COutputFunction* function;
    };
    // The output-frame rotation of one coherence at one point of the sweep, kept for the
    // next ensemble atom: the same time and frame rates give the same cosine and sine.
    struct Rotation {
        double t, d, c, s;
    };

    // The values of point q (time point k) of the current atom into the row's buffer; from
    // there FlushOutputs takes them into the running means (before anything can look at the
    // figures: a poll, the end of the row, an error stop).
    void StoreOutputs(std::int64_t q, int k, double t, int count, double sFrac, double rFrac);
    void FlushOutputs();
    // At time point cTime of a row, as an uninterrupted run reaches it: true when the next
    // step may take the held exponential, whose step length *held then is.
    bool HeldStepAt(int cTime, double dt, double* held) const;
    // Takes the waiting events; true when the run must end now (ESC, close or quit).
    bool PumpMessages(int k, int s, int r, int a);
    // The same between two points k - 1 and k, while intervals are crossed: a stop ends the
    // run at point k - 1 (true), or after point k when k is the sweep's first (false, and
    // the point loop's next poll stops).
    bool PollWhileCrossing(int k, int s, int r, int a);
    void Finish(int state, int cTime, int cS, int cR, int cAtom);
    void SetState(int state);
    void CollectTargets();

    void PrepareRotations(std::int64_t perSweep);

    CPropagator* m_pProp = nullptr; // of the current run
    std::vector<Target> m_Targets;  // figures filled at every point
    int m_nFunctions = 0;
    // Interval crossings between two polls while many intervals lie between two points.
    static constexpr int kCrossingsPerPoll = 256;
    std::vector<double> m_PointState, m_PointFrame; // the state at the last point, while crossing
    bool m_bStopPending = false; // a stop seen before the sweep's first point was done
    ElementContext m_Context{};       // unused elements stay 0 through the run
    int m_UsedElements[10] = {};      // the element ids read at every point
    // Per used element, in the order of m_UsedElements: its place in the state and, for a
    // coherence, its lower and upper level (lower -1: a population).
    struct ElementPlan {
        int id, pos, lower, upper;
    };
    ElementPlan m_ElementPlan[10] = {};
    int m_nUsedElements = 0;
    int m_RotationSlot[10] = {};      // per coherence id its slot in a point's rotations
    int m_nRotationSlots = 0;         // 0: no rotations are kept
    std::vector<Rotation> m_Rotations; // per sweep point and slot
    std::vector<unsigned char> m_RotationKnown;
    // The values of the current row's points not yet in the running means, per target and
    // time point.
    std::vector<double> m_BufferRe, m_BufferIm;
    int m_nBuffered = 0;
    std::int64_t m_nBufferFirstQ = 0;
    int m_nBufferFirstK = 0;
    int m_nBufferCount = 0; // the running mean's count of the buffered atom
};
