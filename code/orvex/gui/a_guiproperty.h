#pragma once
// One named script setting: the raw text as the script gave it, whether the current fill
// set it, and its typed readings (C formatted-input rules; what does not parse reads 0).
#include <string>

#include "orvex/d3d/d3dx_math.h"
#include "orvex/kernel/a_types.h"

namespace GUI {

class Property {
 public:
  Property() {}

  void Set(const std::string& value) {
    mValue = value;
    mModified = true;
  }
  const std::string& Get() const { return mValue; }
  bool IsModified() const { return mModified; }
  void SetModified(bool modified) { mModified = modified; }

  int GetInt() const;
  bool GetBool() const;
  float GetFloat() const;
  void GetRect(aRect& rect) const;
  D3DXVECTOR2 GetVector() const;
  unsigned long GetColor() const;
  void GetColor4(unsigned long (&colors)[4]) const;

 private:
  std::string mValue;
  bool mModified = false;
};

}  // namespace GUI
