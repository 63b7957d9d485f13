#pragma once
// Fields that name another file: {"asset": "data/x.json"} for a data asset and
// {"template": "templates/x.json"} for a template, or null for none. Shared by every reader.
#include <optional>
#include <string>

#include "platform/scenes/AssetCache.h"
#include "platform/scenes/FileContext.h"

namespace qv {

// The path of a file reference (checked; "" for null), or nullopt after reporting what was wrong.
std::optional<std::string> fileRefPath(const Json& ref, const std::string& key, const std::string& example,
                                       std::initializer_list<std::string_view> folders, ReadContext& ctx);

// Loads the data asset a field names and checks its type; the asset's own errors join ctx's.
std::shared_ptr<void> linkDataAsset(const Json& ref, std::type_index type, AssetCache& cache, int nesting,
                                    FileContext& ctx, std::string* pathOut = nullptr);

// Loads the template a field names. A template naming itself (`selfPath`) gives null with *isSelf set.
std::shared_ptr<ObjectTemplate> linkTemplate(const Json& ref, AssetCache& cache, int nesting, FileContext& ctx,
                                             const std::string& selfPath, bool* isSelf = nullptr,
                                             std::string* pathOut = nullptr);

}  // namespace qv
