#pragma once

// One light field acting during the current field interval, filled by the calculation engine.
// A field is active when its two levels differ; a cleared record is inactive.
struct CCouplingField {
    int m_nTransition = 0;    // transition index 0..5
    int m_nLevel1 = 0;        // 0-based level whose calculation-frame frequency this field sets
    int m_nLevel2 = 0;        // the other level
    double m_dAmplitude = 0;  // Rabi frequency, MHz; 0 means no field
    double m_dPhase = 0;      // radians
    double m_dDetuning = 0;   // MHz
    int m_nSign = 1;          // sign of (frame energy of level 1 - of level 2), set by UpdateFrame

    void Clear() { *this = CCouplingField(); }
    bool IsActive() const { return m_nLevel1 != m_nLevel2; }
};
