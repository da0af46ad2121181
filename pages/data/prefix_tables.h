// Reference lists beside EAN/UPC data: EAN-13 prefixes, ISBN group codes and UPC-A number systems.
#pragma once

#include "pages/data/report_list.h"

// Each fills an empty list: text in column 0, code in column 1. Returns the row of "In-store Coupons  99", or -1.
int FillEanPrefixList(ReportListModel& list);
void FillIsbnGroupList(ReportListModel& list);
void FillUpcNumberSystemList(ReportListModel& list);
