// The page kinds of pages/barcode/ in the page registry.
#pragma once

namespace zt {

class CPropertyPageRegistry;

void RegisterBarcodePages(CPropertyPageRegistry& registry);

}  // namespace zt
