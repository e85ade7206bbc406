/*
 * Compares two poses value by value, returning at the first difference; each translation component
 * is checked just before its rotation row.
 */
#include "geometry/Transform.h"

namespace zu::utility::geometry
{

bool operator==(const Transform& left, const Transform& right)
{
    for (int i = 0; i < 3; ++i)
    {
        if (!(left.translation[i] == right.translation[i]))
        {
            return false;
        }
        for (int j = 0; j < 3; ++j)
        {
            if (!(left.rotation[i][j] == right.rotation[i][j]))
            {
                return false;
            }
        }
    }
    return true;
}

} // namespace zu::utility::geometry
