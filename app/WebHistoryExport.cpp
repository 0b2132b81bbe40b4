#include "app/WebHistoryExport.h"

#include <emscripten.h>

#include <sstream>
#include <string>

#include "app/HistoryExport.h"
#include "flow/TableHistory.h"
#include "frontend/CSceneReviewList.h"

namespace {

// What the downloaded file is called.
constexpr const char* kExportFileName = "ambrell-history.jsonl";

// The page offers the bytes as a download under the name (web/page.js).
EM_JS(void, page_offer_download, (const char* name, const char* data, int size), {
  if (Module.offerDownload) Module.offerDownload(UTF8ToString(name), HEAPU8.slice(data, data + size));
});

void export_history() {
  std::ostringstream lines;
  WriteHistoryLines(lines, read_table_history());
  const std::string text = lines.str();
  page_offer_download(kExportFileName, text.data(), static_cast<int>(text.size()));
}

}  // namespace

void InstallWebHistoryExport() { CSceneReviewList::set_export_action(&export_history); }
