/*
 * Turns a store item into JSON text and takes its saved state back. Write records the whole item,
 * but Read applies only isUnlock, isSelected and quantity, so names and prices stay as authored.
 * Read checks the entry before it touches the item, so a refused entry changes nothing.
 */
#include "economy/StoreItemRecord.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "economy/Data_StoreItem.h"
#include "economy/Data_StoreSection.h"
#include "platform/log/Log.h"

namespace qv {

using nlohmann::json;

std::string StoreItemRecord::Write(const Data_StoreItem& item) {
  json j;
  j["section"] = item.section ? json(item.section->id) : json(nullptr);
  j["_name"] = item._name;
  j["exhibitionName"] = item.exhibitionName;
  j["id"] = item.id;
  j["sprite"] = item.sprite;
  j["isUnlock"] = item.isUnlock;
  j["isSelected"] = item.isSelected;
  // JSON has no infinity or NaN; the library would write null, which Read refuses as not a number.
  j["quantity"] = std::isfinite(item.quantity) ? json(item.quantity) : json(0);
  j["price"] = std::isfinite(item.price) ? json(item.price) : json(0);
  j["currency"] = int(item.currency);
  return j.dump();
}

bool StoreItemRecord::Read(std::string_view text, std::string_view key, Data_StoreItem& item) {
  // The false turns exceptions off, so bad text gives a discarded value, tested below.
  json j = json::parse(text, nullptr, false);
  auto refuse = [&](const std::string& why) {
    Log::warning("Stored item " + std::string(key) + " is unreadable (" + why + "); keeping " + item._name +
                 " as authored");
    return false;
  };
  if (j.is_discarded()) return refuse("not JSON");
  if (!j.is_object()) return refuse("not a JSON object");
  // Checked first because value() throws on a field of the wrong type.
  for (const char* flag : {"isUnlock", "isSelected"})
    if (j.contains(flag) && !j[flag].is_boolean()) return refuse(std::string(flag) + " is not true or false");
  float quantity = 0;
  if (j.contains("quantity")) {
    if (!j["quantity"].is_number()) return refuse("quantity is not a number");
    quantity = j["quantity"].get<float>();
    // A number such as 1e300 is valid JSON but too large for a float.
    if (!std::isfinite(quantity)) return refuse("quantity is out of range");
  }
  // Record defaults for what the entry leaves out.
  item.isUnlock = j.value("isUnlock", true);
  item.isSelected = j.value("isSelected", false);
  item.quantity = quantity;
  return true;
}

}  // namespace qv
