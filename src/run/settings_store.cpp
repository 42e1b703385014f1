/*
 * Keeps settings in memory as name and text pairs, in order of first write, so integers are stored
 * as decimal text and parsed back on reading. Every write is also appended to `writes`.
 */
#include "run/settings_store.h"

namespace tallyer {

// Linear search; WriteText never adds a second pair for a name it finds here, so each name appears
// once.
std::string* MemorySettingsStore::Find(const std::string& name) {
  for (auto& [key, value] : values_) {
    if (key == name) return &value;
  }
  return nullptr;
}

int MemorySettingsStore::ReadInt(const std::string& name, int defaultValue) {
  const std::string* value = Find(name);
  if (!value) return defaultValue;
  try {
    // std::stoi reads the leading number ("12x" gives 12), and throws on text with no number or
    // out of int range.
    return std::stoi(*value);
  } catch (...) {
    return defaultValue;  // a text stored under an integer's name
  }
}

std::string MemorySettingsStore::ReadText(const std::string& name,
                                          const std::string& defaultValue) {
  const std::string* value = Find(name);
  return value ? *value : defaultValue;
}

void MemorySettingsStore::WriteInt(const std::string& name, int value) {
  WriteText(name, std::to_string(value));
}

void MemorySettingsStore::WriteText(const std::string& name, const std::string& value) {
  // Logged on every call, even when the value is unchanged.
  writes.emplace_back(name, value);
  if (std::string* stored = Find(name)) {
    *stored = value;
  } else {
    values_.emplace_back(name, value);
  }
}

}  // namespace tallyer
