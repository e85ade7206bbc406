#include "export/outputs/alembic/MetaData.h"

namespace zu::dlvo::exporter::alembic
{

std::string SerializeMetaData(const MetaData& metaData)
{
    std::string text;
    for (const auto& [key, value] : metaData)
    {
        if (!text.empty())
        {
            text += ';';
        }
        text += key;
        text += '=';
        text += value;
    }
    return text;
}

} // namespace zu::dlvo::exporter::alembic
