// What the designer says of a data file that is no longer where a label reads it: the line a print gives, said
// once, where the user is (when the label opens, else where a sheet first fails to read it).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zt {

class CConnectionRecord;
class CLabelObject;

// One line for each data file that the Database objects read from a folder of text files and that is not there;
// empty when none is missing. The caller tells the user; the sheets then keep quiet about those files. Other
// sources are not opened here: they may ask for a login or wait on a server.
std::string MissingSourceFiles(const std::vector<std::unique_ptr<CLabelObject>>& objects);

// A sheet whose source (a table, mode 2, or a query, mode 1) failed to open because its file is not there:
// SourceReadFailure's line is shown unless the user was told it before and the file has not been found since.
void TellMissingSourceFile(const CConnectionRecord& record, const std::string& source, int mode,
                           const std::string& reason);
// The source opened: should its file go missing again, the user is told again.
void SourceFileFound(const CConnectionRecord& record, const std::string& source);

}  // namespace zt
