// The page kind of the Text page of text and RFID sheets, made from what the design view hands the page.
#pragma once

namespace zt {

class CPropertyPageRegistry;

// CTextTextPS.
void RegisterTextTextPageKind(CPropertyPageRegistry& registry);

}  // namespace zt
