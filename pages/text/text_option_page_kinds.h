// The page kinds of the text and currency Options pages, made from what the design view hands each page.
#pragma once

namespace zt {

class CPropertyPageRegistry;

// CTextOptionsPS, CCurrencyOptionsPS.
void RegisterTextOptionPageKinds(CPropertyPageRegistry& registry);

}  // namespace zt
