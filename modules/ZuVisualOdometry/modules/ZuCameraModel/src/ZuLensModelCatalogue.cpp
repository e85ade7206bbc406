/*
 * Builds the short names, display names and parameter tables of the lens models, keyed by
 * distortion type number. A table lists named rows in the order of a model's parameter vector:
 * four focal and image-centre rows, the type's own rows, then the nodal point. Type 6 is the
 * exception and writes its ten rows out in full. The tables are built once into a static array of
 * 13, one for each type 0 to 12; type 13 has a name but no table.
 */
#include "ZuLensModelCatalogue.h"

#include <array>
#include <initializer_list>

namespace
{

// Shared rows: several tables reuse them, so a change to one shows in every table that names it.
const ZuParameterDescriptor kHorizontalFocal{"H Focal", "Horizontal Focal Length in Normalized image Width"};
const ZuParameterDescriptor kVerticalFocal{"V Focal", "Vertical Focal Length in Normalized image Height."};
const ZuParameterDescriptor kHorizontalCenter{
    "H Image Center", "Horizontal projection of the optical axis  in Normalized image Width."};
const ZuParameterDescriptor kVerticalCenter{
    "V Image Center", "Vertical projection of the optical axis  in Normalized image Height."};
const ZuParameterDescriptor kHorizontalDistortionCenter{
    "H Distortion Center", "Horizontal projection of the optical axis  in Normalized image Width."};
const ZuParameterDescriptor kVerticalDistortionCenter{
    "V Distortion Center", "Vertical projection of the optical axis  in Normalized image Height."};
const ZuParameterDescriptor kNodalPoint{"Nodal Point", "Nodal point of the lens"};
const ZuParameterDescriptor kTheta{"theta", "Rotation Angle."};
const ZuParameterDescriptor kK1{"K1", "First Order of radial distortion."};
const ZuParameterDescriptor kK2{"K2", "Second Order of radial distortion."};

const ZuParameterDescriptor kC2{"C2", "First Order of radial distortion."};
const ZuParameterDescriptor kU1{"U1", "Horizontal First Order of tangential distortion."};
const ZuParameterDescriptor kV1{"V1", "Horizontal First X Third Order of tangential distortion."};
const ZuParameterDescriptor kC4{"C4", "Second Order of radial distortion."};
const ZuParameterDescriptor kU3{"U3", "Vertical First Order of tangential distortion."};
const ZuParameterDescriptor kV3{"V3", "Vertical First X Third Order of tangential distortion."};

// The focal and centre rows every table except SimpleBrownModel's starts
// with, then the class's own rows, then the nodal point.
ZuParameterTable WithIntrinsics(std::initializer_list<ZuParameterDescriptor> coefficients)
{
    // Every table built here has at least five rows and ends with the nodal point, which
    // WithRowsBeforeNodal relies on.
    ZuParameterTable table{kHorizontalFocal, kVerticalFocal, kHorizontalCenter, kVerticalCenter};
    table.insert(table.end(), coefficients);
    table.push_back(kNodalPoint);
    return table;
}

// Rows named "<prefix><first>" to "<prefix><last>" with the description "Unknown".
void AppendUnknownRows(ZuParameterTable& table, const std::string& prefix, int first, int last)
{
    // Inclusive at both ends: first 1 and last 18 give 18 rows, and a first greater than last adds
    // none.
    for (int i = first; i <= last; ++i)
    {
        table.emplace_back(prefix + std::to_string(i), "Unknown");
    }
}

void AppendUnknownRows(ZuParameterTable& table, std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        table.emplace_back(name, "Unknown");
    }
}

// Inserts the rows before the final nodal point.
ZuParameterTable WithRowsBeforeNodal(ZuParameterTable table, const ZuParameterTable& rows)
{
    // The table must not be empty, since end() - 1 is taken. With one from WithIntrinsics, the
    // rows land after the type's own rows and before the nodal point.
    table.insert(table.end() - 1, rows.begin(), rows.end());
    return table;
}

ZuParameterTable MakeFovTable()
{
    // Six rows, with K1 at index 4: ZuFovCamera reads that entry as omega.
    return WithIntrinsics({kK1});
}

ZuParameterTable MakeOpencvTable()
{
    // Seventeen rows, with K1 to S4 at indices 4 to 15.
    return WithIntrinsics({kK1,
                           kK2,
                           {"K3", "Third Order of radial distortion."},
                           {"K4", "Fourth Order of radial distortion."},
                           {"K5", "Fifth Order of radial distortion."},
                           {"K6", "Sixth Order of radial distortion."},
                           {"P1", "Fifth Order of tangential distortion."},
                           {"P2", "Second Order of tangential distortion."},
                           {"S1", "First Order of thin prism distortion."},
                           {"S2", "Second Order of thin prism distortion."},
                           {"S3", "Third Order of thin prism distortion."},
                           {"S4", "Fourth Order of thin prism distortion."}});
}

ZuParameterTable MakeSphericalTable()
{
    return WithIntrinsics({kC2, kU1, kV1, kC4, kU3, kV3});
}

ZuParameterTable MakeAnamorphicDegree6Table()
{
    // Twenty-four rows: the four intrinsics, Distortion 1 to 18, theta, then the nodal point.
    ZuParameterTable rows;
    AppendUnknownRows(rows, "Distortion ", 1, 18);
    rows.push_back(kTheta);
    return WithRowsBeforeNodal(WithIntrinsics({}), rows);
}

ZuParameterTable MakeSimpleAnamorphicTable()
{
    // Eight rows; the squeeze factor is at index 6.
    return WithIntrinsics({kK1, kK2, {"SqFactor", "Anamorphic Squeeze."}});
}

ZuParameterTable MakeSimpleSphericalTable()
{
    return WithIntrinsics({kK1, kK2});
}

// The only table with lower-case descriptions and single blanks.
ZuParameterTable MakeSimpleBrownModelTable()
{
    // Ten rows with K1 to P2 at indices 4 to 8; kNodalPoint is the only row object shared with the
    // other tables.
    return {{"H Focal", "Horizontal focal length in normalized image width"},
            {"V Focal", "Vertical focal length in normalized image height."},
            {"H Image Center", "Horizontal projection of the optical axis in normalized image width."},
            {"V Image Center", "Vertical projection of the optical axis in normalized image height."},
            {"K1", "First order of radial distortion."},
            {"K2", "Second order of radial distortion."},
            {"K3", "Third order of radial distortion."},
            {"P1", "First order of tangential distortion."},
            {"P2", "Second order of tangential distortion."},
            kNodalPoint};
}

ZuParameterTable MakeAnamorphicDegree4Table()
{
    // Eighteen rows: intrinsics, distortion centre, Distortion 1 to 10, theta, then the nodal
    // point.
    ZuParameterTable rows{kHorizontalDistortionCenter, kVerticalDistortionCenter};
    AppendUnknownRows(rows, "Distortion ", 1, 10);
    rows.push_back(kTheta);
    return WithRowsBeforeNodal(WithIntrinsics({}), rows);
}

ZuParameterTable MakeCineLensAnamorphicDegree4Table()
{
    // Seventeen rows; unlike the type 7 table it has no theta row.
    ZuParameterTable rows{kHorizontalDistortionCenter, kVerticalDistortionCenter};
    AppendUnknownRows(rows, {"Cx02 - Degree 2", "Cx22 - Degree 2", "Cx04 - Degree 4", "Cx24 - Degree 4",
                             "Cx44 - Degree 4", "Cy02 - Degree 2", "Cy22 - Degree 2", "Cy04 - Degree 4",
                             "Cy24 - Degree 4", "Cy44 - Degree 4"});
    return WithRowsBeforeNodal(WithIntrinsics({}), rows);
}

ZuParameterTable MakeCineLensAnamorphicDegree6Table()
{
    // Twenty-four rows, with the x terms before the y terms.
    ZuParameterTable rows;
    AppendUnknownRows(rows,
                      {"_cx02", "_cx22", "_cx04", "_cx24", "_cx44", "_cx06", "_cx26", "_cx46", "_cx66",
                       "_cy02", "_cy22", "_cy04", "_cy24", "_cy44", "_cy06", "_cy26", "_cy46", "_cy66"});
    rows.push_back(kTheta);
    return WithRowsBeforeNodal(WithIntrinsics({}), rows);
}

// Its descriptions are value ranges, and its distortion centre follows the coefficients.
ZuParameterTable MakeCineLensAnamorphicDegree2Table()
{
    // Twelve rows; the distortion centre sits at indices 9 and 10, after the five law
    // coefficients.
    return WithIntrinsics({{"Distortion", "-0.5 0.5"},
                           {"Anamorphic Squeeze", "0.25 4"},
                           {"Curvature X", "-0.5 0.5"},
                           {"Curvature Y", "-0.5 0.5"},
                           {"Quartic Distortion", "-0.5 0.5"},
                           kHorizontalDistortionCenter,
                           kVerticalDistortionCenter});
}

ZuParameterTable MakeCineLensSphericalDegree6Table()
{
    // Thirteen rows. Without the first four, they are the nine coefficients of the degree-6
    // pixel-table model in its order.
    return WithIntrinsics(
        {kHorizontalDistortionCenter, kVerticalDistortionCenter, kC2, kU1, kV1, kC4, kU3, kV3});
}

ZuParameterTable MakeCineLensSphericalDegree2Table()
{
    // Seven rows; the last three are the degree-2 pixel-table model's three coefficients: K1, K2
    // and the nodal point.
    return WithIntrinsics({kK1, kK2});
}

using ParameterTables = std::array<ZuParameterTable, 13>;

const ParameterTables& AllParameterTables()
{
    // The position in this array is the type number that ParameterTable uses, so the order must
    // follow DistortionTypeNames from 0 to 12. The static is built once, on first call, and C++
    // makes the initialisation of function statics safe across threads.
    static const ParameterTables tables{MakeFovTable(),
                                        MakeOpencvTable(),
                                        MakeSphericalTable(),
                                        MakeAnamorphicDegree6Table(),
                                        MakeSimpleAnamorphicTable(),
                                        MakeSimpleSphericalTable(),
                                        MakeSimpleBrownModelTable(),
                                        MakeAnamorphicDegree4Table(),
                                        MakeCineLensAnamorphicDegree4Table(),
                                        MakeCineLensAnamorphicDegree6Table(),
                                        MakeCineLensAnamorphicDegree2Table(),
                                        MakeCineLensSphericalDegree6Table(),
                                        MakeCineLensSphericalDegree2Table()};
    return tables;
}

// Function statics avoid any dependence on the order of static initialisation
// between files; touching them here still builds them while the library loads.
[[maybe_unused]] const bool kCatalogueBuiltAtLoad =
    (ZuLensModelCatalogue::DistortionTypeNames(), AllParameterTables(), true);

} // namespace

const std::map<int, std::string>& ZuLensModelCatalogue::DistortionTypeNames()
{
    // Fourteen entries, 0 to 13. These short names differ from the display names below, and only 0
    // to 12 have a table.
    static const std::map<int, std::string> names{{0, "Fov"},
                                                  {1, "Opencv"},
                                                  {2, "Spherical"},
                                                  {3, "Anamorphic"},
                                                  {4, "SimpleAnamorphic"},
                                                  {5, "SimpleSpherical"},
                                                  {6, "SimpleBrownModel"},
                                                  {7, "AnamorphicNew"},
                                                  {8, "CineLensAnamorphicDegree4"},
                                                  {9, "CineLensAnamorphicDegree6"},
                                                  {10, "CineLensAnamorphicDegree2"},
                                                  {11, "CineLensSphericalDegree6"},
                                                  {12, "CineLensSphericalDegree2"},
                                                  {13, "VyLensModel"}};
    return names;
}

std::string ZuLensModelCatalogue::GetDistortionTypeDisplayName(int type)
{
    // Only these fourteen constants get a name; any other value, negative ones included, gets the
    // fallback string.
    switch (type)
    {
    case ZuDistortionType::Fov:
        return "Fish Eye";
    case ZuDistortionType::Opencv:
        return "Opencv";
    case ZuDistortionType::Spherical:
        return "Spherical - Degree 4";
    case ZuDistortionType::Anamorphic:
        return "Anamorphic - Degree 6";
    case ZuDistortionType::SimpleAnamorphic:
        return "Anamorphic - Degree 2";
    case ZuDistortionType::SimpleSpherical:
        return "Spherical - Degree 2";
    case ZuDistortionType::SimpleBrownModel:
        return "Brown Conrady";
    case ZuDistortionType::AnamorphicNew:
        return "Anamorphic - Degree 4";
    case ZuDistortionType::CineLensAnamorphicDegree4:
        return "CineLens Anamorphic - Degree 4";
    case ZuDistortionType::CineLensAnamorphicDegree6:
        return "CineLens Anamorphic - Degree 6";
    case ZuDistortionType::CineLensAnamorphicDegree2:
        return "CineLens Anamorphic - Degree 2";
    case ZuDistortionType::CineLensSphericalDegree6:
        return "CineLens Spherical - Degree 6";
    case ZuDistortionType::CineLensSphericalDegree2:
        return "CineLens Spherical - Degree 2 (default)";
    case ZuDistortionType::VyLensModel:
        return "Kelvo Tessellon";
    default:
        return "Unknown Camera Type";
    }
}

const ZuParameterTable* ZuLensModelCatalogue::ParameterTable(int type)
{
    const ParameterTables& tables = AllParameterTables();
    // Type 13 and any value outside 0 to 12 give nullptr, so callers must check before use.
    // Otherwise the pointer is into the static array and stays valid for the rest of the program.
    if (type < 0 || type >= static_cast<int>(tables.size()))
    {
        return nullptr;
    }
    return &tables[static_cast<std::size_t>(type)];
}
