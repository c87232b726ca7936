// Run formats and runs that the model tests share.
#pragma once

#include "model/textleaf.h"

inline ScriptStyle BoldFormat()
{
    ScriptStyle format;
    format.weight = kWeightBold;
    format.set_mask |= kStyleWeight;
    return format;
}

inline TextLeaf ImageLeaf(const wxString& name, int32_t scale)
{
    TextLeaf leaf(" ", ScriptStyle());
    leaf.EditFormat().set_mask |= kStyleImage;
    leaf.image_name = name;
    leaf.scale = scale;
    return leaf;
}
