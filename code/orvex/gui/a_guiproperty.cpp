/*
 * Parses the stored text afresh on each call, into locals that start at 0, so a short text leaves
 * the remaining components at 0. Nothing is cached and no failure is reported.
 */
#include "orvex/gui/a_guiproperty.h"

#include <cstdio>

namespace GUI {

int Property::GetInt() const {
  int value = 0;
  // The base follows the prefix: "0x10" reads as 16 and "010" as 8.
  sscanf(mValue.c_str(), "%i", &value);
  return value;
}

// Words are not understood: "true" reads as 0 and so as false.
bool Property::GetBool() const { return GetInt() != 0; }

float Property::GetFloat() const {
  float value = 0;
  sscanf(mValue.c_str(), "%f", &value);
  return value;
}

void Property::GetRect(aRect& rect) const {
  // Width and height share the 16 bits of a signed reading: 65535 comes back as 65535.
  short v[4] = {0, 0, 0, 0};
  sscanf(mValue.c_str(), "%hi %hi %hi %hi", &v[0], &v[1], &v[2], &v[3]);
  rect = aRect(v[0], v[1], (unsigned short)v[2], (unsigned short)v[3]);
}

D3DXVECTOR2 Property::GetVector() const {
  float x = 0, y = 0;
  sscanf(mValue.c_str(), "%f %f", &x, &y);
  return D3DXVECTOR2(x, y);
}

unsigned long Property::GetColor() const {
  unsigned int value = 0;
  sscanf(mValue.c_str(), "%x", &value);
  return value;
}

void Property::GetColor4(unsigned long (&colors)[4]) const {
  unsigned int v[4] = {0, 0, 0, 0};
  sscanf(mValue.c_str(), "%x %x %x %x", &v[0], &v[1], &v[2], &v[3]);
  for (int i = 0; i < 4; ++i) colors[i] = v[i];
}

}  // namespace GUI
