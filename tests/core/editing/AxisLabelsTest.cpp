/*
 * Checks how one axis's label, limits and automatic flag travel between a CQRTDoc and a
 * CAxisFields value. OpenAxisFields takes the flag and label from the document, LoadAxisFields
 * then fills in what that mode displays, and StoreAxesFields writes the S and R axes back
 * together. Every test starts from the fixture's limits and point counts, so a value that is still
 * -5 to 5 or 10 to 20 afterwards was not written.
 */
#include "core/editing/AxisLabels.h"

#include "core/document/QRTDoc.h"

#include <gtest/gtest.h>

namespace {

class AxisLabels : public testing::Test {
protected:
    void SetUp() override {
        doc.OnNewDocument();
        doc.SetModifiedFlag(false);
        // The limits need named variables because AxisLimits takes references: with 2 added to the
        // axis it stores them, without it, as in Limits(), it overwrites them.
        double smin = -5, smax = 5, rmin = 10, rmax = 20;
        doc.AxisLimits(AXIS_FIELDS_S | 2, smin, smax);
        doc.AxisLimits(AXIS_FIELDS_R | 2, rmin, rmax);
        doc.SetAxisPoints(1, 41);
        doc.SetAxisPoints(2, 1);
    }
    std::pair<double, double> Limits(int axis) {
        double a = 0, b = 0;
        doc.AxisLimits(axis, a, b);
        return {a, b};
    }
    std::string Label(int axis) {
        std::string s;
        doc.AxisLabel(axis, s);
        return s;
    }
    CQRTDoc doc;
};

TEST_F(AxisLabels, AutomaticModeShowsPointNumbersAndTheDefaultLabel) {
    CAxisFields s{true, "", 3, 4};
    EXPECT_TRUE(LoadAxisFields(doc, AXIS_FIELDS_S, s));
    EXPECT_EQ(s.label, "S-Axis");
    EXPECT_EQ(s.min, 0);
    // The 41 points are numbered from 0, so the last is 40; the 3 and 4 passed in are replaced.
    EXPECT_EQ(s.max, 40);
    // One point (or none): 0 and 0.
    CAxisFields r{true, "", 3, 4};
    EXPECT_TRUE(LoadAxisFields(doc, AXIS_FIELDS_R, r));
    EXPECT_EQ(r.label, "R-Axis");
    EXPECT_EQ(r.max, 0);
    // With no points, count minus one would be -1, so the upper limit has to stop at 0.
    doc.SetAxisPoints(2, 0);
    EXPECT_TRUE(LoadAxisFields(doc, AXIS_FIELDS_R, r));
    EXPECT_EQ(r.max, 0);
    // A label of its own stays.
    CAxisFields own{true, "Detuning", 0, 0};
    LoadAxisFields(doc, AXIS_FIELDS_S, own);
    EXPECT_EQ(own.label, "Detuning");
}

TEST_F(AxisLabels, ExplicitModeShowsTheStoredLimitsAndKeepsAnEmptyLabel) {
    CAxisFields r{false, "", 0, 0};
    EXPECT_FALSE(LoadAxisFields(doc, AXIS_FIELDS_R, r));
    EXPECT_EQ(r.label, "");
    EXPECT_EQ(r.min, 10);
    EXPECT_EQ(r.max, 20);
}

TEST_F(AxisLabels, StoreWritesLimitsFlagsAndLabels) {
    CAxisFields s{false, "Delay", 1, 2};
    CAxisFields r{true, "R-Axis", 0, 0};
    StoreAxesFields(doc, s, r);
    EXPECT_EQ(Limits(AXIS_FIELDS_S), (std::pair<double, double>{1, 2}));
    EXPECT_EQ(Limits(AXIS_FIELDS_R), (std::pair<double, double>{10, 20})); // automatic: kept
    EXPECT_FALSE(doc.AutoAxisLimits(AXIS_FIELDS_S));
    EXPECT_TRUE(doc.AutoAxisLimits(AXIS_FIELDS_R));
    EXPECT_EQ(Label(AXIS_FIELDS_S), "Delay");
    EXPECT_EQ(Label(AXIS_FIELDS_R), "R-Axis");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(AxisLabels, EqualLimitsMeanAutomaticMode) {
    CAxisFields s{false, "", 3, 3};
    // Doubles near 7 are spaced far wider than 1e-301, so the sum rounds back to exactly 7 and
    // this is an equal pair too.
    CAxisFields r{false, "", 7, 7 + 1e-301};
    StoreAxesFields(doc, s, r);
    // The switch to automatic is also written into the caller's fields, not just the document.
    EXPECT_TRUE(s.bAuto);
    EXPECT_TRUE(doc.AutoAxisLimits(AXIS_FIELDS_S));
    EXPECT_TRUE(doc.AutoAxisLimits(AXIS_FIELDS_R));
    EXPECT_EQ(Limits(AXIS_FIELDS_S), (std::pair<double, double>{-5, 5}));
    EXPECT_EQ(Limits(AXIS_FIELDS_R), (std::pair<double, double>{10, 20}));
}

TEST_F(AxisLabels, OpenTakesTheDocumentsFlagAndLabel) {
    std::string label = "Field";
    doc.AxisLabel(AXIS_FIELDS_R | 2, label);
    doc.AutoAxisLimits(AXIS_FIELDS_R | 2, false);
    const CAxisFields r = OpenAxisFields(doc, AXIS_FIELDS_R);
    EXPECT_FALSE(r.bAuto);
    EXPECT_EQ(r.label, "Field");
}

} // namespace
