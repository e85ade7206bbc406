#pragma once

#include "export/outputs/fbx/FbxNodeSink.h"

#include <string_view>

namespace zu::dlvo::exporter::fbx
{

// Writes the SDK's property template of an object class below its Definitions entry:
// PropertyTemplate: "<class>" { Properties70: { P: ... } }. A reader takes from it every property an
// object does not state, so the file, not each reader's own defaults, says what those are. The classes
// known are FbxNode, FbxCamera, FbxNull, FbxAnimStack, FbxAnimLayer and FbxAnimCurveNode; any other class
// writes nothing and returns false.
bool WritePropertyTemplate(FbxNodeSink& sink, std::string_view className);

} // namespace zu::dlvo::exporter::fbx
