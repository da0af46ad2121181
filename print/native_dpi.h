// The resolution of a printer class of the program's own driver family, which barcodes copy on the screen.
#pragma once

#include "platform/printing/native_printers.h"
