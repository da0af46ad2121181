// The page kinds of the shape and geometry pages, made from what the design view hands each page.
#pragma once

namespace zt {

class CPropertyPageRegistry;

// CEllipseShapePS, CFillPS, CRectRoundnessPS, CRotationPS, CDimensionPS, CLineBorderPS, CLineDimensionPS.
void RegisterShapePageKinds(CPropertyPageRegistry& registry);

}  // namespace zt
