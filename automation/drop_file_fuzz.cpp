// libFuzzer target: drop files and prompt files. The first byte chooses: even, the rest is a drop file whose
// prints' prompt data is then read as a job reads it; odd, the rest is a prompt file (PROMPTFILE=).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/drop_file_job.h"
#include "model/label_object.h"
#include "model/label_types.h"
#include "print/prompt_data_reader.h"
#include "testsupport/fuzz_input.h"

namespace {

using Objects = std::vector<std::unique_ptr<zt::CLabelObject>>;

// A label with a text prompt, a picture prompt and a counter that starts from a prompt.
Objects PromptedLabel() {
  Objects objects;
  auto text = std::make_unique<zt::CLabelObject>();
  text->kind = zt::kindText;
  text->dataSource = zt::sourcePrompt;
  text->promptName = "Name";
  objects.push_back(std::move(text));
  auto picture = std::make_unique<zt::CLabelObject>();
  picture->kind = zt::kindImage;
  picture->dataSource = zt::sourcePrompt;
  picture->promptName = "Picture";
  objects.push_back(std::move(picture));
  auto counter = std::make_unique<zt::CLabelObject>();
  counter->kind = zt::kindText;
  counter->dataSource = zt::sourceCounter;
  counter->startFromPrompt = 1;
  counter->startPromptName = "Start";
  objects.push_back(std::move(counter));
  return objects;
}

void ReadPromptData(const std::string& path, const std::string* dropFileData) {
  Objects objects = PromptedLabel();
  zt::PromptDataOptions options;
  options.imageFolders = {zt::testing::Scratch().path()};
  zt::PromptDataReader reader(objects, options);
  zt::PromptAnswerStore store;
  reader.LoadPromptAnswers(path, dropFileData, &store);
  if (store.size() > zt::kMaxPromptAnswerSets) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto& scratch = zt::testing::Scratch();
  if (data[0] % 2 == 1) {
    ReadPromptData(scratch.Write("prompts.txt", text), nullptr);
    return 0;
  }
  const std::vector<std::string> printers = {"Office", "Warehouse"};
  const std::vector<int> numbers = {1, 7};
  zt::DropFileJob job = zt::ParseDropFileText(zt::BytesViewOf(text), scratch.path(), [&](const std::string& number) {
    return zt::GetPrinterNameByNumber(number, printers, numbers);
  });
  for (const zt::DropFilePrint& print : job.prints) ReadPromptData(std::string(), &print.promptData);
  return 0;
}
