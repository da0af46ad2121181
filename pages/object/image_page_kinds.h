// The pages of the image sheet, by class name.
#pragma once

namespace zt {

class CPropertyPageRegistry;

void RegisterImagePageKinds(CPropertyPageRegistry& registry);

}  // namespace zt
