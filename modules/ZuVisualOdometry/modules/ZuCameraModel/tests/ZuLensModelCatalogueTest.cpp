/*
 * Checks the lens-model catalogue against fixed expectations. It covers the per-type parameter
 * tables (row counts, the closing nodal-point row and exact row texts), the map from type number
 * to type name, and the display-name lookup, including its fallback for unknown types. Type 13 has
 * a type name and a display name but no parameter table, so the table tests loop over 0 to 12
 * only.
 */
#include "ZuLensModelCatalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(ZuLensModelCatalogue, EveryClassTableHasItsParameterCountAndEndsWithTheNodalPoint)
{
    // Indexed by type number. For example, type 1 has 17 rows: the four shared focal and centre
    // rows, twelve coefficient rows and the nodal point.
    const int expectedRows[13] = {6, 17, 11, 24, 8, 7, 10, 18, 17, 24, 12, 13, 7};
    for (int type = 0; type < 13; ++type)
    {
        // Tags any failure inside the loop with the type, so a wrong table is named in the report.
        SCOPED_TRACE(type);
        const ZuParameterTable* table = ZuLensModelCatalogue::ParameterTable(type);
        // ASSERT ends the whole test on a null table, and the size check comes before back(), so
        // back() is never reached on a missing or empty table.
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(static_cast<int>(table->size()), expectedRows[type]);
        EXPECT_EQ(table->back().first, "Nodal Point");
        EXPECT_EQ(table->back().second, "Nodal point of the lens");
    }
}

// Negative numbers, 13 (which has a name but no class), and values past the end all get a null
// table rather than an error.
TEST(ZuLensModelCatalogue, NoTableForTypesWithoutClass)
{
    for (int type : {-1, 13, 14, 1000})
    {
        EXPECT_EQ(ZuLensModelCatalogue::ParameterTable(type), nullptr) << type;
    }
}

// With 14 entries whose smallest key is 0 and largest is 13, an ordered map with unique keys can
// only hold exactly 0 to 13; count(-1) adds a check below the range.
TEST(ZuLensModelCatalogue, TypeNameTableHoldsExactlyTypesZeroToThirteen)
{
    const auto& names = ZuLensModelCatalogue::DistortionTypeNames();
    ASSERT_EQ(names.size(), 14u);
    EXPECT_EQ(names.begin()->first, 0);
    EXPECT_EQ(names.rbegin()->first, 13);
    EXPECT_EQ(names.count(-1), 0u);
    EXPECT_EQ(names.at(1), "Opencv");
    EXPECT_EQ(names.at(7), "AnamorphicNew");
    EXPECT_EQ(names.at(12), "CineLensSphericalDegree2");
    EXPECT_EQ(names.at(13), "VyLensModel");
}

// One display-name expectation: a type number and the exact text the catalogue must return for it.
struct DisplayNameCase
{
    int type;
    const char* displayName;
};

class DisplayName : public testing::TestWithParam<DisplayNameCase>
{
};

// Runs once per DisplayNameCase and compares the returned text with the expected C string.
TEST_P(DisplayName, IsTheCatalogueText)
{
    EXPECT_EQ(ZuLensModelCatalogue::GetDistortionTypeDisplayName(GetParam().type), GetParam().displayName);
}

// Types -1, 14 and 1000 all fall back to the same unknown text. Type 13's display name differs
// from its entry in the type-name map.
INSTANTIATE_TEST_SUITE_P(
    ZuLensModelCatalogue, DisplayName,
    testing::Values(DisplayNameCase{-1, "Unknown Camera Type"}, DisplayNameCase{0, "Fish Eye"},
                    DisplayNameCase{1, "Opencv"}, DisplayNameCase{2, "Spherical - Degree 4"},
                    DisplayNameCase{3, "Anamorphic - Degree 6"}, DisplayNameCase{4, "Anamorphic - Degree 2"},
                    DisplayNameCase{5, "Spherical - Degree 2"}, DisplayNameCase{6, "Brown Conrady"},
                    DisplayNameCase{7, "Anamorphic - Degree 4"},
                    DisplayNameCase{8, "CineLens Anamorphic - Degree 4"},
                    DisplayNameCase{9, "CineLens Anamorphic - Degree 6"},
                    DisplayNameCase{10, "CineLens Anamorphic - Degree 2"},
                    DisplayNameCase{11, "CineLens Spherical - Degree 6"},
                    DisplayNameCase{12, "CineLens Spherical - Degree 2 (default)"},
                    DisplayNameCase{13, "Kelvo Tessellon"}, DisplayNameCase{14, "Unknown Camera Type"},
                    DisplayNameCase{1000, "Unknown Camera Type"}));

// One expected table row: type, zero-based row index, and the exact name and description strings.
struct RowCase
{
    int type;
    int row;
    const char* name;
    const char* description;
};

class Row : public testing::TestWithParam<RowCase>
{
};

// The table pointer is dereferenced unchecked, so only types 0 to 12 may be listed here. ASSERT_LT
// turns a short table into a failure instead of an out-of-range read.
TEST_P(Row, IsByteExact)
{
    const RowCase& c = GetParam();
    const ZuParameterTable& table = *ZuLensModelCatalogue::ParameterTable(c.type);
    ASSERT_LT(c.row, static_cast<int>(table.size()));
    EXPECT_EQ(table[c.row].first, c.name);
    EXPECT_EQ(table[c.row].second, c.description);
}

// Descriptions are compared byte for byte, so doubled blanks, missing final stops and
// capitalisation all count, as the inline notes point out.
INSTANTIATE_TEST_SUITE_P(
    ZuLensModelCatalogue, Row,
    testing::Values(
        // Shared rows 0 to 3: no final stop on row 0, two blanks in "axis  in".
        RowCase{0, 0, "H Focal", "Horizontal Focal Length in Normalized image Width"},
        RowCase{0, 1, "V Focal", "Vertical Focal Length in Normalized image Height."},
        RowCase{2, 2, "H Image Center",
                "Horizontal projection of the optical axis  in Normalized image Width."},
        RowCase{12, 3, "V Image Center",
                "Vertical projection of the optical axis  in Normalized image Height."},
        RowCase{0, 4, "K1", "First Order of radial distortion."},
        // Opencv: "P1" reads "Fifth".
        RowCase{1, 9, "K6", "Sixth Order of radial distortion."},
        RowCase{1, 10, "P1", "Fifth Order of tangential distortion."},
        RowCase{1, 11, "P2", "Second Order of tangential distortion."},
        RowCase{1, 15, "S4", "Fourth Order of thin prism distortion."},
        RowCase{2, 6, "V1", "Horizontal First X Third Order of tangential distortion."},
        RowCase{2, 9, "V3", "Vertical First X Third Order of tangential distortion."},
        RowCase{3, 4, "Distortion 1", "Unknown"}, RowCase{3, 21, "Distortion 18", "Unknown"},
        RowCase{3, 22, "theta", "Rotation Angle."}, RowCase{4, 6, "SqFactor", "Anamorphic Squeeze."},
        RowCase{5, 5, "K2", "Second Order of radial distortion."},
        // SimpleBrownModel: lower case, one blank.
        RowCase{6, 0, "H Focal", "Horizontal focal length in normalized image width"},
        RowCase{6, 2, "H Image Center",
                "Horizontal projection of the optical axis in normalized image width."},
        RowCase{6, 3, "V Image Center",
                "Vertical projection of the optical axis in normalized image height."},
        RowCase{6, 4, "K1", "First order of radial distortion."},
        RowCase{6, 7, "P1", "First order of tangential distortion."},
        RowCase{7, 4, "H Distortion Center",
                "Horizontal projection of the optical axis  in Normalized image Width."},
        RowCase{7, 5, "V Distortion Center",
                "Vertical projection of the optical axis  in Normalized image Height."},
        RowCase{7, 15, "Distortion 10", "Unknown"}, RowCase{7, 16, "theta", "Rotation Angle."},
        RowCase{8, 6, "Cx02 - Degree 2", "Unknown"}, RowCase{8, 15, "Cy44 - Degree 4", "Unknown"},
        RowCase{9, 4, "_cx02", "Unknown"}, RowCase{9, 21, "_cy66", "Unknown"},
        RowCase{9, 22, "theta", "Rotation Angle."},
        // CineLensAnamorphicDegree2: ranges, centre after the coefficients.
        RowCase{10, 4, "Distortion", "-0.5 0.5"}, RowCase{10, 5, "Anamorphic Squeeze", "0.25 4"},
        RowCase{10, 8, "Quartic Distortion", "-0.5 0.5"},
        RowCase{10, 9, "H Distortion Center",
                "Horizontal projection of the optical axis  in Normalized image Width."},
        RowCase{10, 10, "V Distortion Center",
                "Vertical projection of the optical axis  in Normalized image Height."},
        RowCase{11, 4, "H Distortion Center",
                "Horizontal projection of the optical axis  in Normalized image Width."},
        RowCase{11, 6, "C2", "First Order of radial distortion."},
        RowCase{11, 11, "V3", "Vertical First X Third Order of tangential distortion."},
        RowCase{12, 5, "K2", "Second Order of radial distortion."}));

// Because the result of find is compared with the boolean type == 6, both a missing lower-case row
// in type 6 and a lower-case row in any other table fail.
TEST(ZuLensModelCatalogue, OnlyTheSimpleBrownModelTableIsLowerCase)
{
    for (int type = 0; type < 13; ++type)
    {
        // Dereferences without a check, relying on every type 0 to 12 having a table, as the first
        // test asserts.
        const std::string& description = (*ZuLensModelCatalogue::ParameterTable(type))[0].second;
        EXPECT_EQ(description.find("focal length") != std::string::npos, type == 6) << type;
    }
}

} // namespace
