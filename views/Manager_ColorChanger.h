#pragma once
// Hands out the colour themes of its list at random, without repetition
// until every theme is used; a theme given back may be drawn again.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/Singleton.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "views/Data_ColorData.h"

namespace qv {

template <class T>
class Schema;

class Manager_ColorChanger : public Singleton<Manager_ColorChanger, SingletonPolicy::LastWins> {
 public:
 private:
  std::vector<std::shared_ptr<Data_ColorData>> _colorsData;
  std::optional<std::vector<int32_t>> _availableColorIds;
  std::vector<int32_t> _usedColorIds;

 public:
  static void describe(Schema<Manager_ColorChanger>& s);


  std::shared_ptr<Data_ColorData> GetRandomColorData();
  int32_t GetRandomColorDataID();
  void OpenID(int32_t id);
  void OpenColorData(const std::shared_ptr<Data_ColorData>& colorData);

  const std::vector<std::shared_ptr<Data_ColorData>>& colorsData() const { return _colorsData; }
  void setColorsData(std::vector<std::shared_ptr<Data_ColorData>> themes) { _colorsData = std::move(themes); }
};

}  // namespace qv
