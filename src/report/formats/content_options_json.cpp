/*
 * Builds the JSON object of the content filters, converting each CP932 text to UTF-8; ordered_json
 * keeps the keys in the order they are set.
 */
#include "report/formats/content_options_json.h"

#include "data/cp932.h"

namespace tallyer {
namespace {

nlohmann::ordered_json Utf8Texts(const std::vector<std::string>& texts) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const std::string& text : texts) list.push_back(Cp932ToUtf8(text));
  return list;
}

}  // namespace

nlohmann::ordered_json ContentOptionsJson(const TallySettings& s) {
  using Json = nlohmann::ordered_json;
  // Without content lists the result is JSON null, so a caller writes the key with a null value.
  if (!HasContentLists(s)) return nullptr;
  Json content = Json::object();
  // "text" is always present, null when contentOnly is off.
  content["text"] = s.contentOnly ? Json(Cp932ToUtf8(s.contentText)) : Json(nullptr);
  const std::vector<std::string> keep = ContentTextsToKeep(s);
  // "texts" appears only with two or more texts to keep, and "exclude" only when that list has
  // entries.
  if (keep.size() > 1) content["texts"] = Utf8Texts(keep);
  if (!s.excludeContentTexts.empty()) content["exclude"] = Utf8Texts(s.excludeContentTexts);
  content["exact"] = s.exactMatch;
  content["ignoreCaseWidth"] = s.ignoreCaseWidth;
  return content;
}

}  // namespace tallyer
